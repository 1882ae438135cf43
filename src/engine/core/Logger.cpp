/*
 * Formats an entry once, writes it to the console at once and hands it to the appenders on the
 * main thread. An entry from another thread reaches them through the posted work, so later than
 * the console.
 */
#include "engine/core/Logger.h"

#include "engine/core/MainThread.h"
#include "engine/core/ScopeGuard.h"

#include <spdlog/sinks/stdout_color_sinks.h>

#include <array>
#include <atomic>

namespace glimmer {
namespace {

std::atomic<LogLevel> lowestLevel = LogLevel::Info;
std::atomic<LogLevel> lowestConsoleLevel = LogLevel::Info;

void WriteToConsole(const LogEntry& entry) {
    // Indexed by `LogLevel`, so the order must match the enum.
    constexpr std::array levels{spdlog::level::debug, spdlog::level::info, spdlog::level::warn, spdlog::level::err};
    static spdlog::sinks::stderr_color_sink_mt console;
    console.log({entry.Source, levels.at(static_cast<std::size_t>(entry.Level)), entry.Message});
}

void WriteToAppenders(const LogEntry& entry) {
    static bool appending = false;
    // An appender that logs, or whose error is reported, comes back here while the flag is held;
    // its entry stops at the console instead of recursing.
    if (!appending) {
        const ScopeGuard guard = HoldFlag(appending);
        RunGuarded([&] { Logging::Written.Raise(entry); });
    }
}

} // namespace

void Logger::Write(LogLevel level, fmt::string_view format, fmt::format_args args) const {
    // This level also bounds the console: at Warn, an Info entry appears nowhere, whatever the
    // console level.
    if (!Logging::IsEnabled(level)) {
        return;
    }
    const LogEntry entry{level, _source, fmt::vformat(format, args)};
    if (level >= lowestConsoleLevel) {
        WriteToConsole(entry);
    }
    if (MainThread::IsCurrent()) {
        WriteToAppenders(entry);
    } else {
        MainThread::Post([entry] { WriteToAppenders(entry); });
    }
}

void Logging::SetLevel(LogLevel level) {
    lowestLevel = level;
}

bool Logging::IsEnabled(LogLevel level) {
    return level >= lowestLevel;
}

void Logging::SetConsoleLevel(LogLevel level) {
    lowestConsoleLevel = level;
}

} // namespace glimmer
