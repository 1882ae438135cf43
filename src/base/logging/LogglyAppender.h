#pragma once

#include "engine/core/Task.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

enum class LogType { Error, Warning, Exception };

struct ShippedLogEntry {
    LogType Type;
    std::string Message;
    std::string StackTrace = {};
};

/// Also writes a line to the trace's error channel, for the players whose overrides ask for that.
void CopyToTrace(std::string line);

/// Ships warnings and errors to the log-collection service, one request each and at most one round every five
/// seconds. An entry that cannot be delivered is lost.
class LogglyAppender final : public Object {
public:
    /// Entries beyond this many are dropped until the next round: the first of a flood tell what caused it.
    static constexpr std::size_t MaxQueueSize = 200;

    void Append(ShippedLogEntry entry);
    void Update();

private:
    Task<> FlushNow();

    std::vector<ShippedLogEntry> _queue;
    bool _isFlushing = false;
    double _lastFlushTime = 0;
};

} // namespace glimmer
