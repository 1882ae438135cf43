#pragma once

#include "engine/core/Event.h"

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace glimmer {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogEntry {
    LogLevel Level;
    std::string_view Source;
    std::string Message;
};

/// The log of one class: `constexpr Logger Log{"Wallet"};` at the top of its file, then `Log.Warn("No {}", id);`.
class Logger {
public:
    explicit consteval Logger(const char* source) : _source(source) {}

    template <class... Args>
    void Debug(fmt::format_string<Args...> format, Args&&... args) const {
        Write(LogLevel::Debug, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void Info(fmt::format_string<Args...> format, Args&&... args) const {
        Write(LogLevel::Info, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void Warn(fmt::format_string<Args...> format, Args&&... args) const {
        Write(LogLevel::Warn, format, fmt::make_format_args(args...));
    }

    template <class... Args>
    void Error(fmt::format_string<Args...> format, Args&&... args) const {
        Write(LogLevel::Error, format, fmt::make_format_args(args...));
    }

private:
    void Write(LogLevel level, fmt::string_view format, fmt::format_args args) const;

    std::string_view _source;
};

namespace Logging {

/// Entries below this level are not even formatted. Info at first.
void SetLevel(LogLevel level);
bool IsEnabled(LogLevel level);

/// Entries below this level are kept off the console. Info at first.
void SetConsoleLevel(LogLevel level);

/// Where appenders listen. Raised on the main thread, and not for what an appender itself logs.
inline Event<LogEntry> Written;

} // namespace Logging
} // namespace glimmer
