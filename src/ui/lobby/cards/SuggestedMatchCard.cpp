#include "ui/lobby/cards/SuggestedMatchCard.h"

#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

GLIMMER_SCRIPT(SuggestedMatchCard);

void SuggestedMatchCard::Render(const SuggestedMatch& suggestion) {
    _suggestion = suggestion;
    BgStateSwitch->SetState(std::to_string(suggestion.BackgroundId));
    ProfileWidget->Setup(suggestion.BotId);
    StatSwitch->SetState(game::SuggestedMatchStat_Name(suggestion.Stat));
}

Task<> SuggestedMatchCard::OnPlayClicked() {
    const PlayerProfilePtr opponent = ServiceLocator::Social->Profiles()->GetCachedProfile(_suggestion.BotId);
    if (_isClicking || !opponent) {
        co_return;
    }
    const ScopeGuard clicking = HoldFlag(_isClicking);
    ServiceLocator::SuggestedMatchManager->RemoveSuggestedMatch(_suggestion);
    co_await ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(opponent, "suggested_lobby");
}

} // namespace glimmer
