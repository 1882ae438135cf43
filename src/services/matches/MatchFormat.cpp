/*
 * Reads a match format's rules from the service's JSON, writes them to the log, and turns a
 * reminder into the JSON that match commands send.
 */
#include "services/matches/MatchFormat.h"

#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"FormatConfiguration"};

const char* FlagText(bool flag) {
    return flag ? "True" : "False";
}

} // namespace

// The key "ExpiryNotifications" fills `ExpiryReminders`, and a list that cannot be had becomes an
// empty one. `MatchManager` files the result under its `FormatName`, so a later format of the same
// name replaces it.
FormatConfiguration FormatConfiguration::Parse(const Json& raw) {
    return {.BotsEnabled = SafeGetBool(raw, "BotsEnabled"),
            .BotsDefaulted = SafeGetBool(raw, "BotsDefaulted"),
            .DisableELO = SafeGetBool(raw, "DisableELO"),
            .ExpiryReminders = SafeGetIntList(raw, "ExpiryNotifications").value_or(std::vector<int32_t>()),
            .ExpirySeconds = SafeGetInt(raw, "ExpirySeconds"),
            .EnableExpiry = SafeGetBool(raw, "EnableExpiry"),
            .FormatName = SafeGetString(raw, "FormatName"),
            .GracePeriod = SafeGetInt(raw, "GracePeriod")};
}

// Logs how many reminders there are, not their times: {3600, 60} shows as 2.
void FormatConfiguration::Describe() const {
    Log.Error("Match Format Details. Name: {}, Bots Enabled: {}, Expiry Enabled: {}, Expiry Notifs: {}, "
              "Expiry Length: {}, Grace Period: {}",
              FormatName, FlagText(BotsEnabled), FlagText(EnableExpiry), ExpiryReminders.size(), ExpirySeconds,
              GracePeriod);
}

Json ExpiryNotification::ToJSONObject() const {
    return {{"Delay", Delay}, {"Copy", Copy}, {"Final", Final}, {"Title", Title}};
}

} // namespace glimmer
