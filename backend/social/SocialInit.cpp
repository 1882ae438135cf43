#include "backend/Services.h"
#include "backend/core/Repeats.h"
#include "backend/events/Events.h"
#include "backend/http/Router.h"
#include "backend/leagues/Leagues.h"
#include "backend/liveops/LiveOps.h"
#include "backend/matches/Matches.h"
#include "backend/matches/Participants.h"
#include "backend/social/Profiles.h"
#include "backend/social/SocialNetwork.h"
#include "backend/teams/Teams.h"

namespace glimmer::backend {
namespace {

constexpr std::size_t MaxLabelBytes = 64;

/// Returns whether this is the player's first social start-up.
bool RecordVisit(Call& call) {
    Profile me = profiles::Get(call.db, call.player);
    const bool isFirst = me.LastSeen == 0;
    profiles::TakeProgress(call, me);
    me.Language = call.body.Text("Language", MaxLabelBytes);
    me.Platform = call.body.Text("Platform", MaxLabelBytes);
    me.AppVersion = call.body.Text("AppVersion", MaxLabelBytes);
    profiles::Save(call.db, me);
    participants::RecordVisit(call, call.body.Object("DefaultMatchmakingScores"));
    return isFirst;
}

Json BotIds(const Settings& settings) {
    Json ids = Json::array();
    for (const Bot& bot : settings.Bots) {
        ids.push_back(bot.PlayerId);
    }
    return ids;
}

Json ChatBlock(const Call& call) {
    return {{"Enabled", true}, {"ChatUrl", "ws://" + call.host + "/Chat/"}, {"Rooms", teams::ChatRooms(call)}};
}

/// Each social feature has a block here, from which its client starts. What it changes, a repeat changes alike, and
/// its answer tells the state that it leaves, so a repeat answers anew; only whether this was the first visit is
/// kept for it, rather than the whole answer of a few dozen kilobytes.
Json Init(Call& call) {
    const bool isNew = repeats::Decided(call, "IsNew", RecordVisit(call));
    leagues::TakeInit(call);
    Json answer{
        {"IsNew", isNew},
        {"CurrentPlayer", profiles::DescribeOwn(call)},
        {"Friends", network::Friends(call)},
        {"Bots", BotIds(call.world.settings)},
        {"AvatarOptions", call.world.settings.Avatars},
        {"Chat", ChatBlock(call)},
        {"MatchState", matches::DescribeState(call)},
        {"LiveOpsInit", liveops::Describe(call)},
        {"EventInit", events::DescribeInit(call)},
    };
    answer.update(leagues::DescribeInit(call));
    answer.update(teams::DescribeInit(call));
    return answer;
}

} // namespace

void InstallSocialInit(Service& social) {
    social.Add("Init", Init);
}

} // namespace glimmer::backend
