#pragma once

#include "common/Json.h"

#include <map>
#include <string>
#include <vector>

namespace glimmer {

/// The rules that a match runs under: whether bots may play it, when it expires and which reminders precede that.
struct FormatConfiguration {
    static constexpr char DefaultName[] = "Default";

    static FormatConfiguration Parse(const Json& raw);
    void Describe() const;

    bool BotsEnabled = false;
    /// With bots enabled, a new match goes to a bot unasked.
    bool BotsDefaulted = false;
    bool DisableELO = false;
    /// In seconds after the last move, as is `ExpirySeconds`.
    std::vector<int32_t> ExpiryReminders;
    int32_t ExpirySeconds = 0;
    bool EnableExpiry = false;
    std::string FormatName;
    int32_t GracePeriod = 0;
};

using MatchFormats = std::map<std::string, FormatConfiguration, std::less<>>;

/// A push notification that the service is asked to send while a match waits for a move.
struct ExpiryNotification {
    Json ToJSONObject() const;

    /// In seconds after the move.
    int32_t Delay = 0;
    std::string Copy;
    /// It announces the expiry itself.
    bool Final = false;
    std::string Title;
};

using ExpiryNotifications = std::vector<ExpiryNotification>;

} // namespace glimmer
