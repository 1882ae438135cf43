/*
 * Builds achievement templates as JSON text and brings an achievements manager to where a test can
 * use it. The text can be handed to `TestContent`, while the manager works on the global player
 * and services. An existing social service and profile are kept, but the manager is made anew on
 * each call.
 */
#include "support/game/Achievements.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "support/Stepping.h"
#include "support/game/Rewards.h"
#include "support/game/TestContent.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace glimmer::test {

std::string AchievementContent(int etid, std::string_view action, const std::vector<int>& goals,
                               std::string_view more) {
    std::vector<std::string> tiers;
    for (size_t tier = 0; tier < goals.size(); ++tier) {
        // Doubled braces come out as single ones. Goals {5, 20} give two tiers of one goal each,
        // granting 10 and 20.
        tiers.push_back(fmt::format(
            R"({{"goals": [{{"score": {}, "rewards": [{{"grantType": "ResourceGrant", "grantSubjectId": {}, "grantAmount": {}}}]}}]}})",
            goals[tier], KnownETs::Coins, 10 * (tier + 1)));
    }
    // A bare action name is wrapped as an object with a `type`. The comma before `more` depends on
    // `more`, since JSON allows no trailing comma.
    return fmt::format(R"({{"entityTemplateId": {0}, "name": "e_test_achievement_{0}", "tags": ["Achievement"],
        "components": {{"achievement": {{"scoreAction": {1}, "tiers": [{2}]{3}{4}}}}}}})",
                       etid, action.starts_with('{') ? std::string(action) : fmt::format(R"({{"type": "{}"}})", action),
                       fmt::join(tiers, ", "), more.empty() ? "" : ", ", more);
}

AchievementsManager& ReadyAchievements(bool isNewDay) {
    TestContent::Apply(GameState::Player->Templates(), {FeatureGate("e_feature_achievements", true)});
    GameState::Player->Experiments()->ReceiveQuillfenConfig({});
    if (!ServiceLocator::Social) {
        Await(ServiceLocator::Social.Emplace().Init({.OffLineMode = true}));
    }
    if (!ServiceLocator::Social->Profiles()->Me()) {
        auto me = std::make_shared<PlayerProfile>();
        me->PlayerId = GameState::Player->Id();
        me->ScreenName = "Hopper";
        ServiceLocator::Social->Profiles()->UpdateMyProfile(me);
    }
    AchievementsManager& achievements = ServiceLocator::Achievements.Emplace();
    achievements.Init();
    // Reported before the update, so that the update already knows the day.
    achievements.SetNewDay(isNewDay);
    achievements.Update();
    return achievements;
}

} // namespace glimmer::test
