#pragma once

#include "base/analytics/Stats.h"
#include "services/social/teams/TeamRecords.h"

#include <string>
#include <string_view>

// The analytics properties of teams and help requests.
namespace glimmer::Stats {

/// "newbie", "regular", "none" without a team, "unknown" before the team client exists.
std::string GetTeamType();
/// `team_type` ("newbie", "regular" or "none" for a null team), `team_policy` (the policy's name, "unknown" for a
/// null team) and `source`.
StatsProperties GetTeamStatsProps(const Team* team, std::string_view source);
StatsProperties GetTeamStatsProps(const TeamSummary* team, std::string_view source);
/// `request_type`.
StatsProperties GetTeamRequestProps(const TeamMemberRequest& teamRequest);

} // namespace glimmer::Stats
