#pragma once

#include "common/Json.h"

/// How often the player meets bots.
namespace glimmer::BotFrequencyTuning {

inline constexpr int QuickplayHoursDefault = 6;
inline constexpr bool RequireHumanDefault = false;
inline constexpr int MaxScheduleBotsDefault = 25;

/// Hours after a bot match before quick play may give a bot again.
inline int QuickplayBotHours = QuickplayHoursDefault;
/// A match against a person must come between two against bots.
inline bool RequireHuman = RequireHumanDefault;
inline int MaxScheduledBots = MaxScheduleBotsDefault;

/// Whatever the settings lack or garble goes back to its default.
void ParseRuntimeSettings(const TextTable& globalSettings);
void Reset();

} // namespace glimmer::BotFrequencyTuning
