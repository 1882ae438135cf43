/*
 * Builds the address of a request, sends it, and repeats it while it fails and attempts remain.
 * The public methods choose the HTTP method, content type and body; what they send goes through
 * Send, which adds query, headers and timeout and calls Attempt for each try. Execute turns a
 * signed address into a Get or a Put.
 */
#include "common/http/HttpRequestManager.h"

#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "engine/net/Url.h"

#include <fmt/format.h>

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"HttpRequestManager"};

constexpr char QueryStringCB[] = "__cb";
constexpr int StatusCodeOk = 200;
constexpr int StatusCodeForbidden = 403;
constexpr int RetryLimit = HttpRequestManager::Attempts - 1;
// The same wait precedes each retry, so a request that keeps failing spends 600 ms on waiting
// alone.
constexpr auto RetryBackoff = 200ms;

/// The device's time in ticks, but never the same twice: a service tells a retry from a new call by its address.
int64_t NextCacheBuster() {
    static int64_t lastReading = 0;
    static int64_t lastValue = 0;
    const int64_t now = DateTime::UtcNow().Ticks();
    const bool clockWasSetBack = now < std::exchange(lastReading, now);
    // Two readings of 100 give 100 and then 101. A reading lower than the one before it makes the
    // values follow the clock again.
    return lastValue = clockWasSetBack ? now : std::max(now, lastValue + 1);
}

std::string BuildUrl(std::string url, const HttpOptions& options) {
    HttpPairs query = options.Query;
    if (options.CacheBust) {
        query.emplace_back(QueryStringCB, std::to_string(NextCacheBuster()));
    }
    // Only the first pair uses this; the exchange below leaves '&' for the rest. "/a" with x=1 and
    // y=2 becomes "/a?x=1&y=2", and a baked "/a?s=1" becomes "/a?s=1&x=1&y=2".
    char separator = options.HasBakedQueryString ? '&' : '?';
    for (const auto& [key, value] : query) {
        url += fmt::format("{}{}={}", std::exchange(separator, '&'), EscapeUrl(key), EscapeUrl(value));
    }
    return url;
}

// Takes its own copy of the request, since it moves the address into the response while Send still
// needs it for a retry.
Task<HttpResponse> Attempt(WebRequest request, HttpOptions options) {
    WebResponse answer = co_await SendWebRequest(request);
    const int status = answer.StatusCode;
    // Members are initialized in the order written, so Text() is called before the body is moved
    // into Bytes.
    co_return HttpResponse{
        .RawText = options.BinaryResponse ? "" : answer.Text(),
        .Bytes = std::move(answer.Body),
        .Error = std::move(answer.Error),
        .Url = std::move(request.Url),
        .StatusCode = status,
        .Success = status == StatusCodeOk || (status == StatusCodeForbidden && options.FourOhThreeIsFine),
        .ResponseHeaders = std::move(answer.Headers),
    };
}

Task<HttpResponse> Send(WebRequest request, HttpOptions options) {
    // Built once, outside the retry loop, so each attempt goes to the same address, cache buster
    // included.
    request.Url = BuildUrl(std::move(request.Url), options);
    request.Headers.insert(request.Headers.end(), options.Headers.begin(), options.Headers.end());
    request.Timeout = options.Timeout;

    HttpResponse response = co_await Attempt(request, options);
    // A failure without retries is returned as it is and not logged here.
    if (!options.Retry) {
        co_return response;
    }
    const std::string shownUrl = Url::WithoutQueryValues(request.Url);
    for (int retry = 0; retry < RetryLimit && !response.Success; ++retry) {
        co_await Delay(RetryBackoff);
        // Logs the outcome of the attempt before this retry; the retries are numbered 0, 1 and 2.
        Log.Warn("Retrying {} - {} {} ({} bytes)", shownUrl, retry, response.StatusCode, response.Length());
        response = co_await Attempt(request, options);
    }
    if (!response.Success) {
        // An answer's body may hold what the player sent or what a service keeps of them: only its size is logged.
        Log.Error("Failed to load {} after {} attempts: {} ({} bytes)", shownUrl, RetryLimit, response.StatusCode,
                  response.Length());
    }
    co_return response;
}

WebRequest Upload(const char* method, std::string url, const char* contentType, std::string body) {
    return {
        .Method = method, .Url = std::move(url), .Headers = {{"Content-Type", contentType}}, .Body = std::move(body)};
}

} // namespace

Task<HttpResponse> HttpRequestManager::Get(std::string url, HttpOptions options) {
    // This is no coroutine itself: the arguments move into Send's parameters, which live as long
    // as its task runs.
    return Send({.Url = std::move(url)}, std::move(options));
}

Task<HttpResponse> HttpRequestManager::Post(std::string url, std::string text, HttpOptions options) {
    if (text.empty()) {
        return Get(std::move(url), std::move(options));
    }
    return Send(Upload("POST", std::move(url), "application/json", std::move(text)), std::move(options));
}

Task<HttpResponse> HttpRequestManager::PostBytes(std::string url, std::string bytes, HttpOptions options) {
    return Send(Upload("POST", std::move(url), "application/binary", std::move(bytes)), std::move(options));
}

Task<HttpResponse> HttpRequestManager::Put(std::string url, std::string bytes, HttpOptions options) {
    return Send(Upload("PUT", std::move(url), "application/binary", std::move(bytes)), std::move(options));
}

Task<HttpResponse> HttpRequestManager::Execute(StorageUrl url, std::string data) {
    // A signed address must go out as it was signed, so no cache buster is added to it.
    const HttpOptions options{.Headers = url.MetaData, .CacheBust = false};
    // `data` is used only for Post. A value outside the enumeration reaches the throw below, which
    // fails the task.
    switch (url.Action) {
    case SignedUrlAction::Post:
        co_return co_await Put(url.FullUrl, std::move(data), options);
    case SignedUrlAction::Get:
        co_return co_await Get(url.FullUrl, options);
    }
    throw std::invalid_argument("Unsupported signed url action " + ToString(url.Action));
}

std::string EscapeUrl(std::string_view text) {
    constexpr std::string_view Reserved = R"(@&;:<=>?"'/\!#%+$,{}|^[]`)";
    std::string escaped;
    for (const char character : text) {
        // char may be signed; without the cast a byte above 0x7F could be formatted as a negative
        // number.
        const auto byte = static_cast<unsigned char>(character);
        // '+' and '%' are reserved themselves, so a typed plus cannot be mistaken for a space:
        // "c++ 1" gives "c%2b%2b+1".
        if (byte < ' ' || byte > '~' || Reserved.find(character) != std::string_view::npos) {
            escaped += fmt::format("%{:02x}", byte);
        } else {
            escaped += character == ' ' ? '+' : character;
        }
    }
    return escaped;
}

} // namespace glimmer
