/*
 * Builds the analytics properties for teams and help requests. Full teams and summaries go through
 * the same helper, so both report the same keys and values.
 */
#include "services/social/teams/TeamStats.h"

#include "base/ServiceLocator.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"

namespace glimmer::Stats {
namespace {

std::string_view TypeOf(bool hasTeam, bool isNewbie) {
    if (!hasTeam) {
        return "none";
    }
    return isNewbie ? "newbie" : "regular";
}

// Without a team the policy argument is ignored and "unknown" is reported, so the open policy that
// callers pass for a null team never shows up.
StatsProperties Props(bool hasTeam, bool isNewbie, TeamJoinPolicy policy, std::string_view source) {
    return {{StatsProp::team_type, std::string(TypeOf(hasTeam, isNewbie))},
            {StatsProp::team_policy, hasTeam ? std::string(ToString(policy)) : std::string("unknown")},
            {StatsProp::source, std::string(source)}};
}

} // namespace

std::string GetTeamType() {
    // The social services may not exist yet, and the team client is checked separately below.
    const Ref<TeamManager> teams = ServiceLocator::Social ? ServiceLocator::Social->Teams() : nullptr;
    if (!teams) {
        return "unknown";
    }
    const TeamPtr& team = teams->MyTeam();
    // Both arguments are evaluated before the call, so the flag needs its own null check.
    return std::string(TypeOf(team != nullptr, team && team->IsNewbieGuild));
}

StatsProperties GetTeamStatsProps(const Team* team, std::string_view source) {
    return team ? Props(true, team->IsNewbieGuild, team->JoinPolicy, source)
                : Props(false, false, TeamJoinPolicy::TeamPolicyOpen, source);
}

StatsProperties GetTeamStatsProps(const TeamSummary* team, std::string_view source) {
    return team ? Props(true, team->IsNewbieGuild, team->JoinPolicy, source)
                : Props(false, false, TeamJoinPolicy::TeamPolicyOpen, source);
}

StatsProperties GetTeamRequestProps(const TeamMemberRequest& teamRequest) {
    return {{StatsProp::request_type, teamRequest.Type}};
}

} // namespace glimmer::Stats
