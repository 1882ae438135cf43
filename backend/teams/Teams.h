#pragma once

#include "backend/core/Call.h"

#include <optional>
#include <vector>

/// The team service's records, for the services that build on teams.
namespace glimmer::backend::teams {

void CreateTables(World& world);

/// The team the player or bot is in, if any.
std::optional<std::int64_t> TeamOf(Database& db, PlayerId player);
/// A team's members, players and bots, the leader first; empty for an unknown team.
std::vector<PlayerId> Members(Database& db, std::int64_t teamId);
/// Every team, bot-led ones included, oldest first.
std::vector<std::int64_t> AllTeams(Database& db);

/// Adds the player's team to a profile: "GuildId" (0 without one) and "GuildEmblem".
void DescribePublic(Database& db, PlayerId player, Json& profile);
/// Adds the caller's "TeamMemberState" to their own profile, once they have registered.
void DescribeMine(const Call& call, Json& profile);
/// The start-up's team blocks: "TeamConfiguration", "TeamEmblemOptions" and, in a team, "MyTeam".
Json DescribeInit(Call& call);
/// The memberships of the team rooms that the caller's chat joins at the start: their team's, if they have one.
Json ChatRooms(const Call& call);

void Erase(Database& db, PlayerId player);

} // namespace glimmer::backend::teams
