/*
 * Turns one web request into a response or a failed task. Execute checks the action of a signed
 * address, then passes the address and its headers to Get.
 */
#include "common/http/HTTP2Helper.h"

#include "engine/core/Logger.h"

namespace glimmer::HTTP2Helper {
namespace {

constexpr Logger Log{"HTTP2Helper"};

// A 304 carries no body, so a success can come with empty Bytes.
bool IsSuccess(int status) {
    constexpr int NotModified = 304;
    return (status >= 200 && status <= 299) || status == NotModified;
}

} // namespace

Task<HttpResponse> Get(std::string url, HttpPairs headers) {
    WebResponse answer = co_await SendWebRequest({.Url = std::move(url), .Headers = std::move(headers)});
    // Only an exchange that broke down throws; an error status such as 404 is returned with
    // Success false.
    if (!answer.Error.empty()) {
        throw std::runtime_error(answer.Error);
    }
    co_return HttpResponse{
        .Bytes = std::move(answer.Body), .StatusCode = answer.StatusCode, .Success = IsSuccess(answer.StatusCode)};
}

Task<std::optional<HttpResponse>> Execute(StorageUrl url) {
    if (url.Action != SignedUrlAction::Get) {
        Log.Error("Unsupported HTTP2 Action {}", ToString(url.Action));
        co_return std::nullopt;
    }
    co_return co_await Get(url.FullUrl, url.MetaData);
}

} // namespace glimmer::HTTP2Helper
