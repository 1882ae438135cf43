#pragma once

#include "schema/duel_state.pb.h"

#include <optional>
#include <string>

namespace glimmer {

class PlayerProfile;

/// Makes up the statistics on a bot's profile. They follow from the player's own, from both ids and from the leagues,
/// so a bot looks the same each time.
namespace PlayerStatsGenerator {

/// Nothing, with an error logged, for the player's own profile.
std::optional<game::PlayerStatistics> LoadBotStats(const PlayerProfile& profile);
game::PlayerStatistics GenerateBotStats(const PlayerProfile& profile);

/// From 0 to `range` - 1.
int Roll(const PlayerProfile& profile, int range);
/// One of `range` values around 0.
int RollSpread(const PlayerProfile& profile, int range);
/// From `min` to `max`.
int RollRange(const PlayerProfile& profile, int min, int max);

int GetBotGamesPlayed(const PlayerProfile& botProfile, const game::PlayerStatistics& playerStats);

/// How many leagues the bot is above the player.
int GetLeagueModifier(const PlayerProfile& botProfile);
/// Empty while the player is in no league.
std::string GetBotLeague(const PlayerProfile& profile);

} // namespace PlayerStatsGenerator
} // namespace glimmer
