#include "app/startup/StartupActions.h"

#include "app/Environment.h"
#include "app/GameConstants.h"
#include "app/GameState.h"
#include "app/ServiceLocator.h"
#include "app/services/LocalNotifManager.h"
#include "common/Culture.h"
#include "common/TimeManager.h"
#include "game/GameProfileManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

SocialInitArgs GatherSocialArgs() {
    const auto [meta, level] = GameProfileManager::GetMetaAndLevel();
    const bool hasBots = GameState::Player->GetExperimentVariant(ExperimentNames::BotsInLeagues) > 0;
    const bool hasPointCups = GameState::Player->GetExperimentVariant(ExperimentNames::LeaguePointCups) > 0;
    return {.Session = ServiceLocator::UserAccountManager->Session(),
            .Progress = {.ClientMeta = meta,
                         .Level = level,
                         .DefaultMatchmakingScores = Player::GetDefaultMatchmakingScores(),
                         .AllowBotsInLeagues = hasBots || hasPointCups,
                         .LeagueExperiment = hasPointCups ? "pointcups" : ""},
            .DeviceLanguage = Environment::Current->DeviceLanguageApproximate(),
            .TimeProvider = ServiceLocator::Time.Shared(),
            .AccountManager = ServiceLocator::UserAccountManager.Shared(),
            .IsSimulatorBuild = GameConstants::IsSimulatorBuild,
            .OffLineMode = GameConstants::SocialOffline};
}

} // namespace

Task<> SocialInitDependencyAction::Execute() {
    const InitSocialResult result = co_await ServiceLocator::Social.Emplace().Init(GatherSocialArgs());
    if (!result.Successful) {
        co_return OnFailed("Failed to initialize social " + FormatGrouped(result.ErrorCode));
    }
    // TODO(events): create and Init Events
    // TODO(teams): create and Init Teams
    // TODO(leagues): create Leagues and await its Init
    ServiceLocator::Chat.Emplace().Init();
    // TODO(matches): create and Init GameStakes, then Matches
    OnComplete();
}

Task<> PushNotificationDependencyAction::Execute() {
    const Ref<PushNotificationManager> push = ServiceLocator::Social->PushNotifs();
    co_await push->PromptForPermissions();
    WrapErrors(push->ClearBadgeCount());
    ServiceLocator::LocalNotifs.Emplace().Init();
    OnComplete();
}

Task<> MatchPrefetchInitDependencyAction::Execute() {
    GameState::BotMatchesActivatedThisSession = 0;
    // TODO(matches): bring the matches up to date, prefetch ten and subscribe to the opponents' presence
    OnComplete();
    co_return;
}

} // namespace glimmer
