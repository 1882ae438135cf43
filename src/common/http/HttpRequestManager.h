#pragma once

#include "common/http/HttpResponse.h"
#include "common/http/StorageUrl.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <chrono>
#include <string>
#include <string_view>

namespace glimmer {

struct HttpOptions {
    /// Escaped and appended to the address, in this order.
    HttpPairs Query;
    HttpPairs Headers;
    /// Appends the device's time, which makes the address of every call unique. Retries share it.
    bool CacheBust = true;
    bool Retry = true;
    /// Leaves RawText empty.
    bool BinaryResponse = false;
    /// Counts a 403 as success: storage answers it for a blob that does not exist yet.
    bool FourOhThreeIsFine = false;
    /// The address already has a query.
    bool HasBakedQueryString = false;
    /// For each attempt.
    std::chrono::milliseconds Timeout = WebRequest::DefaultTimeout;
};

/// The HTTP client of every service. Only the status 200 is a success, and anything else is tried three more times.
/// What the server or the network does shows in the response; a task fails only for a request that cannot be sent.
///
///     co_await ServiceLocator::Requests->Post(url, body, {.Query = {{"Action", "Refresh"}}});
class HttpRequestManager final : public Object {
public:
    /// The most times a request that may be retried is sent: once, and three more.
    static constexpr int Attempts = 4;

    Task<HttpResponse> Get(std::string url, HttpOptions options = {});

    /// Sends JSON. An empty text makes it a GET.
    Task<HttpResponse> Post(std::string url, std::string text, HttpOptions options = {});

    Task<HttpResponse> PostBytes(std::string url, std::string bytes, HttpOptions options = {});
    Task<HttpResponse> Put(std::string url, std::string bytes, HttpOptions options = {});

    /// Reads from a signed address, or writes `data` to it, as its action says.
    Task<HttpResponse> Execute(StorageUrl url, std::string data = {});
};

/// Form-style escaping of a query's key or value: "a b&é" gives "a+b%26%c3%a9".
std::string EscapeUrl(std::string_view text);

} // namespace glimmer
