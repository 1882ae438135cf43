// The items of the lobby's carousel that lead into a game. Each holds a card that the list shows too.

#include "ui/lobby/cards/DailyChallengeCard.h"
#include "ui/lobby/cards/QuibboCard.h"
#include "ui/lobby/cards/SuggestedMatchCard.h"
#include "ui/lobby/carousel/CarouselScroller.h"

namespace glimmer {
namespace {

class DailyChallengeCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        // The card may show progress only while it does not use the calendar.
        Card->Render(!DailyChallengeCard::UsesCalendar());
    }

    Element<DailyChallengeCard> Card{this, "card"};
};

class QuibboCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        // `UpdateUI` first hides the card and shows it again when an offer has loaded; without an
        // offer it stays hidden. `Setup` does not wait for this.
        WrapErrors(Card->UpdateUI(QuibboCard::Place::Carousel));
    }

    Element<QuibboCard> Card{this, "card"};
};

class SuggestedMatchCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        // `item` has been moved from by now, so the suggestion is read through `Data`. Items built
        // by `CarouselCard::Item` leave it at its default.
        Card->Render(Data->Suggestion);
    }

    Element<SuggestedMatchCard> Card{this, "card"};
};

} // namespace

GLIMMER_SCRIPT(DailyChallengeCarouselView);
GLIMMER_SCRIPT(QuibboCarouselView);
GLIMMER_SCRIPT(SuggestedMatchCarouselView);

} // namespace glimmer
