#pragma once

#include "engine/core/Object.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

struct CrashReport;

/// Starts the crash reporter if the build asks for it, and tells it who was playing.
class BugSnagManager final : public Object {
public:
    /// Tells whether reporting is on. While it is off, nothing else here has any effect.
    bool Init();

    bool IsEnabled() const { return _isEnabled; }
    const std::string& ApiToken() const { return _apiToken; }

    /// Reports an error that was handled.
    void Notify(const std::exception& error) const;
    void LogBreadCrumb(std::string_view message) const;

    /// How the player is named to others, which the social service knows: nothing while it does not know yet. Until
    /// this is set, and while it gives nothing, reports name the player "none".
    void SetPlayerName(std::function<std::optional<std::string>()> name) { _playerName = std::move(name); }

    /// Runs before each report is sent, and tells whether it may go.
    bool AttachContext(CrashReport& report) const;

private:
    void LoadSettings(std::string_view text);
    void StartReporter();
    std::string PlayerName() const;

    bool _isEnabled = false;
    std::string _apiToken;
    std::function<std::optional<std::string>()> _playerName;
};

} // namespace glimmer
