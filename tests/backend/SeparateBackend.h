#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class QProcess;

namespace glimmer::test {

/// Under AddressSanitizer the backend's allocator holds freed memory back and every call is slower, so its memory and
/// its times say nothing of the real program's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMER_SANITIZED_BUILD
#endif
#endif
#if defined(GLIMMER_SANITIZED_BUILD)
inline constexpr bool IsMeasurable = false;
#else
inline constexpr bool IsMeasurable = true;
#endif

/// glimmerhop-backend in a process of its own, so that its memory is measured apart from the test's. It runs on the
/// real clock and on a copy of the project's settings, with a merge patch over backend.json. What it logs is in
/// backend.log in the folder, and its end is shown when the test has failed.
class SeparateBackend {
public:
    /// Keeps its data and settings in the folder. Throws when the program does not start.
    explicit SeparateBackend(const std::filesystem::path& folder,
                             const nlohmann::json& settings = nlohmann::json::object());
    ~SeparateBackend();

    std::uint16_t Port() const { return _port; }
    /// Ends the process at once, as a crash or a power cut would, with nothing written on its way out.
    void Kill();
    /// The memory that the process has resident now.
    std::int64_t ResidentBytes() const;
    /// What of it the process took for itself, its heap and its threads' stacks, rather than the pages of the files
    /// that it maps, such as its code's, which grow as it runs paths it had not yet run.
    std::int64_t AnonymousResidentBytes() const;
    /// The time that its serving thread, the one that runs its event loop, has spent on a core so far. Unlike the
    /// time that an answer takes, it does not grow while the machine gives the backend no core to run on.
    std::chrono::nanoseconds ServingTime() const;

private:
    /// A figure of the process's status, given in kB.
    std::int64_t StatusBytes(std::string_view key) const;

    std::unique_ptr<QProcess> _process;
    /// What it logs, which a failing test shows.
    std::filesystem::path _log;
    std::uint16_t _port = 0;
};

} // namespace glimmer::test
