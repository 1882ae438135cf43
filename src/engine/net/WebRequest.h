#pragma once

#include "engine/core/Task.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmer {

/// Names and values, in the order in which they are sent or were received.
using HttpPairs = std::vector<std::pair<std::string, std::string>>;

/// Header names are compared without regard to case. Of several with one name, the last counts.
std::optional<std::string> FindHeader(const HttpPairs& headers, std::string_view name);

struct WebRequest {
    static constexpr std::chrono::seconds DefaultTimeout{60};
    /// Some hundred times the largest that the game fetches, a content pack or a save, and far less than a phone has
    /// to spare: a server or a network gone wrong cannot fill the memory.
    static constexpr std::size_t DefaultMaxAnswerBytes = std::size_t{64} << 20;

    std::string Method = "GET";
    /// Sent byte for byte: a signature covers the very spelling of its escapes.
    std::string Url;
    /// A later header replaces an earlier one of the same name.
    HttpPairs Headers;
    std::string Body;
    /// For the whole exchange, in real time and on the game's clock, whichever passes it first.
    std::chrono::milliseconds Timeout = DefaultTimeout;
    /// A longer body ends the exchange as one that failed on the way, as soon as its length is announced or reached.
    std::size_t MaxAnswerBytes = DefaultMaxAnswerBytes;
};

struct WebResponse {
    /// 0 unless a whole answer arrived; `Error` then says why not.
    int StatusCode = 0;
    HttpPairs Headers;
    std::string Body;
    std::string Error;

    /// The body in UTF-8, from the charset that its content type names.
    std::string Text() const;
};

/// One exchange, over HTTP/2 where the server offers it. No cache, no cookies, no retries. A failure on the way shows
/// in the response. Throws std::invalid_argument, before anything is sent, for a malformed address or header and for
/// plain http to another machine.
Task<WebResponse> SendWebRequest(WebRequest request);

/// For a replayed run alone: sends each request only once the one before it has been answered, so that the peer
/// takes them, and draws for them, in the order in which the game asked; hands each answer over only after those of
/// all requests sent before it, so that the game hears of them in that order too; and, on the stepped clock, only with
/// what the peer sent over the open sockets as it answered.
void HandOverAnswersInOrder(bool inOrder);

/// For a replayed run whose peer holds back the requests to the addresses that contain the part: how many requests
/// wait on those alone, being one of them or answered behind one. Each holds its pending work, and the rest of that
/// comes in real time.
int WebRequestsWaitingOn(std::string_view urlPart);

} // namespace glimmer
