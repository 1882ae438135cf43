/*
 * Fetches a picture from the web and decodes it, reporting a refused address, a bad status or
 * undecodable bytes as text in Error.
 */
#include "services/social/PictureDownload.h"

#include "engine/net/WebRequest.h"

namespace glimmer {

constexpr int StatusOk = 200;

Task<DownloadedPicture> DownloadPicture(std::string url, int longestSide) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        co_return {.Error = "Not a web address"};
    }
    WebResponse response;
    try {
        response = co_await SendWebRequest({.Url = std::move(url)});
    } catch (const std::invalid_argument& refusal) {
        co_return {.Error = refusal.what()};
    }
    if (response.StatusCode != StatusOk) {
        // The request's own error text comes first; a bare 404 gives "Status 404".
        co_return {.Error = response.Error.empty() ? fmt::format("Status {}", response.StatusCode) : response.Error};
    }
    const Texture picture = co_await Texture::DecodeApart(response.Body, longestSide);
    // The bytes are moved out only after decoding has read them, and are handed over even when
    // they are no picture.
    co_return {picture, std::move(response.Body), picture ? "" : "Not a picture"};
}

} // namespace glimmer
