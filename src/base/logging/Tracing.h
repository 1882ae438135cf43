#pragma once

#include "common/Slot.h"

#include <string>

/// How the floor writes to the session's diary, which the trace service keeps and sends. Nothing is written while the
/// trace has not filled `Sink`, which it does when it starts (`Trace::Init`).
namespace glimmer::Tracing {

/// What the diary takes.
class ISink {
public:
    virtual ~ISink() = default;
    virtual void Log(std::string line) = 0;
    /// A line on the error channel.
    virtual void ErrorLog(std::string line) = 0;
};

inline Slot<ISink> Sink{"Tracing::Sink"};

void Log(std::string line);
void ErrorLog(std::string line);

} // namespace glimmer::Tracing
