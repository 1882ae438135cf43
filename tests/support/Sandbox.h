#pragma once

#include "engine/core/Logger.h"

#include <chrono>
#include <filesystem>

namespace glimmer::test {

/// A fresh engine for as long as it lives: an empty data folder, the stepped clock at `StartDate`, and a record of
/// the log.
class Sandbox : public Object {
public:
    /// Wednesday 11 March 2026, 12:00 UTC.
    static constexpr std::chrono::sys_seconds StartDate =
        std::chrono::sys_days(std::chrono::year(2026) / 3 / 11) + std::chrono::hours(12);

    Sandbox();
    /// Works in the given folder with whatever an earlier run left there, and leaves it all behind.
    explicit Sandbox(std::filesystem::path folder);
    ~Sandbox() override;

    /// A scratch folder that goes with the sandbox, unless one was given. The data folder lies inside it.
    const std::filesystem::path& Folder() const { return _folder; }

    const std::vector<LogEntry>& Entries() const { return _entries; }
    /// For long runs, in which the record would only grow.
    void ForgetEntries() { _entries.clear(); }

    /// The error lines that nobody has taken.
    const std::vector<std::string>& Errors() const { return _errors; }

    /// Takes the error lines that contain the text, and answers how many there were.
    int TakeErrors(std::string_view text);

private:
    std::filesystem::path _folder;
    bool _isScratch = false;
    std::vector<LogEntry> _entries;
    std::vector<std::string> _errors;
};

} // namespace glimmer::test
