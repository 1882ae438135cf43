#pragma once

#include "backend/http/Http.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer::backend {

/// Where the blank line that ends a head ends, or 0 while there is none.
qsizetype HeadEnd(const QByteArray& head, qsizetype searchFrom);

/// What the first line of a request says: the fault that leaves it unserved, if there is one.
struct RequestLine {
    /// A line that is no request, such as an HTTP/0.9 client's, which names no version, cannot be read (400); a method
    /// that no address takes is not served (501), nor a version other than 1.x (505).
    std::optional<Status> fault = Status::BadRequest;
    const char* reason = "The request line cannot be read";
    bool isGet = false;
    bool isVersion11 = false;
};

/// Reads the request line, without its line break.
RequestLine ReadRequestLine(std::string_view line);

/// What the head says about the body that follows it.
struct Framing {
    std::optional<Status> fault;
    const char* reason = "The request's length cannot be read";
    std::int64_t bodyBytes = 0;
    bool isUpgrade = false;
    /// Whether the client waits for a word that its body is wanted before it sends the body.
    bool isContinueExpected = false;
};

/// Reads the framing from a request's head: its body's length, or the fault that leaves it unread, its request line's
/// among them.
Framing ReadFraming(std::string_view head);

} // namespace glimmer::backend
