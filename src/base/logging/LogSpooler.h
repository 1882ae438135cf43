#pragma once

#include "common/http/StorageUrl.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Keeps the day's log lines in a file on the device, for developers, panic reports and support.
namespace glimmer::LogSpooler {

/// Opens the file, starting it afresh on the first start of a UTC day.
void Init();
void CloseStreamIfOpen();
void ClearLogs();
std::filesystem::path LogPath();

/// The levels that the file records from, numbered as the device's preference keeps them. On and Trace take every
/// line, Fatal only the errors that nobody handled, and Off nothing.
enum class SpoolLevel { On, Trace, Debug, Info, Warn, Error, Fatal, Off };
constexpr std::array SpoolLevelNames{"On", "Trace", "Debug", "Info", "Warn", "Error", "Fatal", "Off"};

/// The lowest level that is written. Error, unless a developer has changed it on this device.
SpoolLevel MaxLogLevel();
void SetMaxLogLevel(SpoolLevel level);

void Log(LogLevel level, std::string_view message);
/// An error that nobody handled.
void LogException(std::string_view message, std::string_view stackTrace = {});

/// What follows the last so many separators of a file, or all of it when it has fewer. Throws when it cannot be read.
std::string ReadEndTokens(const std::filesystem::path& path, int numberOfTokens, std::string_view tokenSeparator);

/// The last lines, and an empty text after them. Nothing when the file cannot be read.
std::vector<std::string> GrabLogs();

/// The address to upload to, which the storage service signs (`LoadLogFileLink`).
void SetLogFileUrl(StorageUrl url);
/// Empty until an address has been fetched.
std::string GetLogFileUrl();

/// Uploads the last lines. False without an address, and when they did not arrive.
Task<bool> UploadLogs();

} // namespace glimmer::LogSpooler
