#pragma once

#include "backend/http/Http.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmer::backend {

/// Where the blank line that ends a head ends, or 0 while there is none.
qsizetype HeadEnd(const QByteArray& head, qsizetype searchFrom);

/// What the head says about the body that follows it.
struct Framing {
    std::optional<Status> fault;
    const char* reason = "The request's length cannot be read";
    std::int64_t bodyBytes = 0;
    bool isUpgrade = false;
};

/// Reads the framing from a request's head: its body's length, or the fault that makes it unreadable.
Framing ReadFraming(std::string_view head);

} // namespace glimmer::backend
