#include "base/logging/LogSpooler.h"

#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/ScopeGuard.h"

#include <fmt/chrono.h>

#include <fstream>

namespace glimmer::LogSpooler {
namespace {

constexpr Logger OwnLog{"LogSpooler"};

constexpr char MaxLogLevelKey[] = "MaxLogLevel";
constexpr char LogDayIndexKey[] = "LogDayIndex";
/// Where the logger's levels stand among the file's.
SpoolLevel SpoolLevelOf(LogLevel level) {
    return SpoolLevel{static_cast<int>(level) + static_cast<int>(SpoolLevel::Debug)};
}
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int TailLines = 1000;
constexpr std::streamoff FirstReadBytes = 64 << 10;

/// Empty while the file is closed. After a failed write the stream takes nothing more until it is opened again.
Slot<std::ofstream> stream{"LogSpooler::Stream"};
Slot<StorageUrl> logFileUrl{"LogSpooler::LogFileUrl"};

void Open() {
    const bool isNew = !std::filesystem::exists(LogPath());
    if (!stream.Emplace(LogPath(), std::ios::binary | std::ios::app)) {
        OwnLog.Error("Failed to setup log spooler {} cannot be opened", LogPath().string());
    } else if (isNew) {
        *stream << ByteOrderMark << std::flush;
    }
}

/// Flushes each entry, as the last ones matter most after a crash.
void Write(std::string_view kind, std::string_view message, std::string_view stackTrace) {
    if (stream) {
        const std::tm now = fmt::gmtime(std::chrono::system_clock::to_time_t(Clock::DeviceUtc()));
        *stream << fmt::format("{:%a, %d %b %Y %H:%M:%S} GMT - {} - {}\n{}", now, kind, message, stackTrace)
                << std::flush;
    }
}

std::optional<std::string> ReadTail() try {
    return ReadEndTokens(LogPath(), TailLines, "\n");
} catch (const std::exception& error) {
    OwnLog.Error("Failed to read local log file {}", error.what());
    return std::nullopt;
}

/// Where the text after the last so many separators begins. One at the very start does not count.
std::optional<size_t> FindTail(std::string_view text, int count, std::string_view separator) {
    size_t position = text.size();
    for (; count > 0; --count) {
        position = position > 0 ? text.rfind(separator, position - 1) : text.npos;
        if (position == text.npos || position == 0) {
            return std::nullopt;
        }
    }
    return std::min(position + separator.size(), text.size());
}

} // namespace

void Init() {
    if (const int today = DayIndex(DateTime::UtcNow()); today != Preferences::GetInt(LogDayIndexKey)) {
        Preferences::SetInt(LogDayIndexKey, today);
        // At once: after a crash later today, the next start would take today's file for yesterday's, and clear the
        // lines that tell of the crash.
        Preferences::Save();
        ClearLogs();
    } else {
        Open();
    }
}

void CloseStreamIfOpen() {
    stream = nullptr;
}

void ClearLogs() {
    CloseStreamIfOpen();
    if (std::error_code error; !std::filesystem::remove(LogPath(), error) && error) {
        OwnLog.Error("Failed to setup log spooler {}", error.message());
        return;
    }
    Open();
}

std::filesystem::path LogPath() {
    return Paths::DataFolder() / "RecentLogs.txt";
}

SpoolLevel MaxLogLevel() {
    const int stored = Preferences::GetInt(MaxLogLevelKey, static_cast<int>(SpoolLevel::Error));
    return std::clamp(SpoolLevel{stored}, SpoolLevel::On, SpoolLevel::Off);
}

void SetMaxLogLevel(SpoolLevel level) {
    Preferences::SetInt(MaxLogLevelKey, static_cast<int>(level));
}

void Log(LogLevel level, std::string_view message) {
    const SpoolLevel spooled = SpoolLevelOf(level);
    if (stream && spooled >= MaxLogLevel()) {
        Write(SpoolLevelNames.at(static_cast<size_t>(spooled)), message, {});
    }
}

void LogException(std::string_view message, std::string_view stackTrace) {
    if (MaxLogLevel() <= SpoolLevel::Fatal) {
        Write("Exception", message, stackTrace);
    }
}

std::string ReadEndTokens(const std::filesystem::path& path, int numberOfTokens, std::string_view tokenSeparator) {
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(path));
    std::ifstream file(path, std::ios::binary);
    file.exceptions(std::ios::failbit | std::ios::badbit);
    for (std::streamoff wanted = FirstReadBytes;; wanted *= 2) {
        const std::streamoff length = std::min(wanted, size);
        std::string text(static_cast<size_t>(length), '\0');
        file.seekg(size - length).read(text.data(), length);
        if (const auto start = FindTail(text, numberOfTokens, tokenSeparator); start || length == size) {
            return text.substr(start.value_or(0));
        }
    }
}

std::vector<std::string> GrabLogs() {
    // Closed meanwhile, so that looking at the log adds nothing to it.
    CloseStreamIfOpen();
    const ScopeGuard reopen(Open);
    const auto tail = ReadTail();
    if (!tail) {
        return {};
    }
    OwnLog.Info("Fetched {} from local log file {}", Utf16Length(*tail), LogPath().string());
    return Split(*tail, '\n');
}

void SetLogFileUrl(StorageUrl url) {
    logFileUrl.Emplace(std::move(url));
}

std::string GetLogFileUrl() {
    return logFileUrl ? logFileUrl->FullUrl : "";
}

Task<bool> UploadLogs() {
    const auto tail = logFileUrl ? ReadTail() : std::nullopt;
    if (!tail) {
        co_return false;
    }
    co_return tail->empty() || (co_await ServiceLocator::Requests->Execute(*logFileUrl, *tail)).Success;
}

} // namespace glimmer::LogSpooler
