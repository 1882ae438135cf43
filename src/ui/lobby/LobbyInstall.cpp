#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "common/Random.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/lobby/carousel/CarouselCards.h"

namespace glimmer {
namespace {

/// One of the suggested opponents, drawn afresh at each reload, with their profile loaded.
Task<std::shared_ptr<CarouselScrollerItemData>> SuggestOpponent() {
    const auto suggestions = ServiceLocator::SuggestedMatchManager->GetSuggestedMatches(0);
    if (suggestions.empty()) {
        co_return nullptr;
    }
    std::shared_ptr<CarouselScrollerItemData> item = CarouselCard::Item(CarouselItemType::SuggestedMatch);
    item->Suggestion = suggestions[Random::Shared().Next(static_cast<int>(suggestions.size()))];
    co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::vector(1, item->Suggestion.BotId));
    co_return item;
}

} // namespace

/// The lobby's own offers to its hubs.
void InstallLobbyViews(Installation& /*install*/) {
    CarouselCards.Offer("SuggestedMatch",
                        {.Layout = "UI/Lobby/SuggestedMatchCarouselView", .Request = &SuggestOpponent});
}

} // namespace glimmer
