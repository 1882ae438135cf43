#include "app/startup/StartupActions.h"

#include "app/GameState.h"
#include "app/ServiceLocator.h"
#include "app/services/LocalNotifManager.h"

namespace glimmer {

Task<> SocialInitDependencyAction::Execute() {
    // TODO(social): create ServiceLocator::Social and await its Init; report a failure
    // TODO(events): create and Init Events
    // TODO(teams): create and Init Teams
    // TODO(leagues): create Leagues and await its Init
    // TODO(social): create and Init Chat
    // TODO(matches): create and Init GameStakes, then Matches
    OnComplete();
    co_return;
}

Task<> PushNotificationDependencyAction::Execute() {
    // TODO(social): await PromptForPermissions, then start ClearBadgeCount without waiting
    ServiceLocator::LocalNotifs.Emplace().Init();
    OnComplete();
    co_return;
}

Task<> MatchPrefetchInitDependencyAction::Execute() {
    GameState::BotMatchesActivatedThisSession = 0;
    // TODO(matches): bring the matches up to date, prefetch ten and subscribe to the opponents' presence
    OnComplete();
    co_return;
}

} // namespace glimmer
