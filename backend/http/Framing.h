#pragma once

#include "backend/http/Http.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// The header lines that a request's head may hold; one with more is refused (431).
inline constexpr int MaxHeaderLines = 100;

/// Where the blank line that ends a head ends, or 0 while there is none.
qsizetype HeadEnd(const QByteArray& head, qsizetype searchFrom);

/// What the first line of a request says: the fault that leaves it unserved, if there is one.
struct RequestLine {
    /// A line that is no request, such as an HTTP/0.9 client's, which names no version, cannot be read (400); a method
    /// that no address takes is not served (501), nor a version other than 1.x (505).
    std::optional<Status> fault = Status::BadRequest;
    const char* reason = "The request line cannot be read";
    Method method = Method::Other;
    std::string_view target;
    bool isVersion11 = false;
};

/// Reads the request line, without its line break.
RequestLine ReadRequestLine(std::string_view line);

/// What a request's head says: the request, its body's length, or the fault that leaves it unread. It is the only
/// reading of the head: what it does not say of a request is not served.
struct Framing {
    std::optional<Status> fault;
    const char* reason = "The request's head cannot be read";
    Method method = Method::Other;
    /// The target as the request line has it.
    std::string target;
    /// The "Host" and "Session-Id" headers, empty when there are none.
    std::string host;
    std::string signature;
    std::int64_t bodyBytes = 0;
    bool isUpgrade = false;
    /// Whether the client waits for a word that its body is wanted before it sends the body.
    bool isContinueExpected = false;
};

/// Reads a whole head, its blank line included. Each header line must be a token, a colon right after it and a value
/// of visible characters, spaces and tabs, as HTTP/1.1 has it, with one Host at most and lengths that agree; anything
/// else is refused, as are more than `MaxHeaderLines` of them (431), a length that cannot be read and a chunked body
/// (411).
Framing ReadFraming(std::string_view head);

} // namespace glimmer::backend
