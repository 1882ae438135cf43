#pragma once

#include "backend/core/Call.h"

namespace glimmer::backend::leagues {

void CreateTables(Database& db);

/// Notes what the social start-up says of the caller's leagues ("AllowBotsInLeagues", "LeagueExperiment") and
/// closes the caller's league if its season has ended, so that the start-up describes the caller's new state.
void TakeInit(Call& call);

/// The start-up's league blocks: "League", the configuration, and "LeagueLeaderboard", the board of the caller's
/// league when they are in one.
Json DescribeInit(Call& call);

/// Adds the caller's league state to their own profile: "CurrentLeague", "LeagueSeason", "LeaguePoints" and
/// "LeagueRewards".
void DescribeMine(const Call& call, Json& profile);

/// Adds what anyone may know of a player's league to their public profile: "CurrentLeague".
void DescribePublic(const Call& call, PlayerId player, Json& profile);

void Erase(Database& db, PlayerId player);

} // namespace glimmer::backend::leagues
