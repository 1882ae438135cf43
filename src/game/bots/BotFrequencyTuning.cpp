/*
 * Fills the bot frequency settings from one JSON text in the global settings table. Each parse
 * first restores the defaults, then overwrites them with what the payload holds.
 */
#include "game/bots/BotFrequencyTuning.h"

#include "common/ProtoContainers.h"
#include "engine/core/Logger.h"

namespace glimmer::BotFrequencyTuning {
namespace {

constexpr Logger Log{"BotFrequencyTuning"};

void Read(const Json& tuning) {
    if (!tuning.is_object()) {
        Log.Error("Failed to deserialize runtime payload, was not a dictionary");
        return;
    }
    QuickplayBotHours = SafeGetInt(tuning, "quick_play_bot_hours", QuickplayHoursDefault);
    RequireHuman = SafeGetBool(tuning, "require_human_between_bots", RequireHumanDefault);
    MaxScheduledBots = SafeGetInt(tuning, "max_scheduled_bots", MaxScheduleBotsDefault);
}

} // namespace

void ParseRuntimeSettings(const TextTable& globalSettings) {
    // Must come before the early return and the parsing: if an earlier payload set 40 scheduled
    // bots and the entry is now absent or not an object, the value is 25 again.
    Reset();
    const std::string* text = FindOrNull(globalSettings, "bot_quickmatch_tuning");
    if (!text) {
        return;
    }
    try {
        Read(ParseJson(*text));
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught exception parsing bot frequency tuning {}", error.what());
    }
}

void Reset() {
    QuickplayBotHours = QuickplayHoursDefault;
    RequireHuman = RequireHumanDefault;
    MaxScheduledBots = MaxScheduleBotsDefault;
}

} // namespace glimmer::BotFrequencyTuning
