#pragma once

#include "common/TimeSpan.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueReward.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace glimmer {

class LeagueManager;
class GameLeagueManager;

/// What the league views read of the league service and the game's league manager, each in one place, so that a
/// screen meets a missing client, configuration, board or tier softly: leagues off, not yet registered, or offline.
namespace LeagueViews {

/// The tiers that the screens name, lowest first. The configuration decides which exist.
inline constexpr std::array<std::string_view, 13> TierIds{"Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2",
                                                          "Rookie3",   "Pro1",      "Pro2",      "Pro3",    "Genius",
                                                          "Genius2",   "Genius3",   "Champion"};

/// Null without a game-side league manager.
GameLeagueManager* Game();
/// Null without the social service's league client.
LeagueManager* Service();

bool IsEnabled();
bool IsRegistered();
/// Null while leagues are off.
const LeagueConfiguration* Configuration();
/// My tier's id; empty until I am registered.
std::string CurrentLeague();
/// My configured tier; null when leagues are off, I am not registered, or my id names no tier.
const LeagueTier* CurrentTier();
const LeagueTier* Tier(std::string_view id);
/// 0 for an id that no tier has, as for the lowest tier.
int TierIndex(std::string_view id);
/// My league's board; null until one is loaded.
std::shared_ptr<EventLeaderboard> Leaderboard();
/// The time left in the season; zero while leagues are off.
TimeSpan TimeLeft();
/// The season's time left in at most two units, or `soon` once it is over.
std::string TimeLeftText(std::string_view soon);
/// The player's own id, which marks the own row of a board.
int64_t MyId();

/// The plain name of a league picture that the service names: the name itself, or the last part of a path inside
/// "UI/Leagues/". Empty for anything else, which could lead outside the league's pictures.
std::string AssetName(std::string_view name);
/// A picture of a league, tier, badge, frame or chest that the service names: the packaged asset
/// "UI/Leagues/<folder>/<name>", or empty (see `AssetName`).
std::string Asset(std::string_view folder, std::string_view name);

/// Localised tier name, "LeagueName_<id>"; the lowest tier's for an empty id.
std::string TierName(std::string_view id);

} // namespace LeagueViews
} // namespace glimmer
