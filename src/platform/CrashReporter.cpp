/*
 * Keeps crash reports in memory: error entries of the log, once chosen in Start, and explicit
 * notices both go through Send.
 */
#include "platform/CrashReporter.h"

#include "engine/core/Logger.h"

namespace glimmer {

CrashReporter& CrashReporter::Current() {
    return StandIn<DesktopCrashReporter>();
}

void DesktopCrashReporter::Start(Configuration configuration) {
    Started = std::move(configuration);
    // A repeated Start would otherwise keep the earlier subscription, even when the new
    // configuration leaves out the log's errors.
    Logging::Written.Unsubscribe(this);
    if (Started->AutoDetected.contains(ErrorKind::ErrorLog)) {
        Logging::Written.Subscribe(this, [this](const LogEntry& entry) {
            if (entry.Level == LogLevel::Error) {
                Send({.Message = entry.Message});
            }
        });
    }
}

void DesktopCrashReporter::Send(CrashReport report) {
    // OnSend gets the report itself, so its additions are in what is recorded.
    if (Started && (!Started->OnSend || Started->OnSend(report))) {
        Reports.Add(std::move(report));
    }
}

} // namespace glimmer
