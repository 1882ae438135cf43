/*
 * Fills the suggestion card, directly through `Render` or through the carousel item that wraps it,
 * and starts a match with the suggested opponent when the card or its play button is tapped.
 */
#include "ui/lobby/cards/SuggestedMatchCard.h"

#include "base/ServiceLocator.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/lobby/carousel/CarouselScroller.h"

namespace glimmer {
namespace {

/// The suggestion's item of the lobby's carousel.
class SuggestedMatchCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        Card->Render(Data->Suggestion);
    }

    Element<SuggestedMatchCard> Card{this, "card"};
};

} // namespace

GLIMMER_SCRIPT(SuggestedMatchCard);
GLIMMER_SCRIPT(SuggestedMatchCarouselView);

void SuggestedMatchCard::Render(const SuggestedMatch& suggestion) {
    _suggestion = suggestion;
    BgStateSwitch->SetState(std::to_string(suggestion.BackgroundId));
    ProfileWidget->Setup(suggestion.BotId);
    StatSwitch->SetState(game::SuggestedMatchStat_Name(suggestion.Stat));
}

Task<> SuggestedMatchCard::OnPlayClicked() {
    const PlayerProfilePtr opponent = ServiceLocator::Social->Profiles()->GetCachedProfile(_suggestion.BotId);
    // Both taps share the flag, so a second tap while the match is starting does nothing. Nor does
    // a tap while the opponent's profile is not cached.
    if (_isClicking || !opponent) {
        co_return;
    }
    const ScopeGuard clicking = HoldFlag(_isClicking);
    // Comes before the await, so the suggestion is already gone while the match starts.
    ServiceLocator::SuggestedMatchManager->RemoveSuggestedMatch(_suggestion);
    co_await ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(opponent, "suggested_lobby");
}

} // namespace glimmer
