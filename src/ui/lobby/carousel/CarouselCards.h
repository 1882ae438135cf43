#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "ui/lobby/carousel/CarouselScroller.h"

#include <functional>
#include <memory>
#include <string>

namespace glimmer {

/// The kinds of the carousel's cards, by which the lessons name them.
enum class CarouselItemType {
    Quibbo,
    DailyChallenge,
    HighScoreEvent,
    TotalScoreEvent,
    SuggestedMatch,
    DuelJourneyEvent,
    SeasonalAchievement,
    PickPrize,
    Temple,
    DailyTasks,
    PiggyBank,
};

/// A feature's card in the lobby's carousel.
struct CarouselCard {
    /// The card's own layout, which the carousel makes for each card of this kind that it features.
    std::string Layout;
    /// The card to feature now, its kind set, or null. Asked at every reload of the carousel.
    std::function<Task<std::shared_ptr<CarouselScrollerItemData>>()> Request;
    /// Whether the card is featured now, as when its feature is unlocked: the carousel, while it shows, reloads as soon
    /// as this changes. It may be empty.
    std::function<bool()> IsOffered;

    /// A card of one kind, featured while `isShown` holds.
    static CarouselCard While(std::string layout, CarouselItemType type, std::function<bool()> isShown) {
        return {.Layout = std::move(layout),
                .Request = [type, isShown] { return CompletedTask(isShown() ? Item(type) : nullptr); },
                .IsOffered = isShown};
    }

    static std::shared_ptr<CarouselScrollerItemData> Item(CarouselItemType type) {
        auto item = std::make_shared<CarouselScrollerItemData>();
        item->Type = static_cast<int>(type);
        return item;
    }
};

/// The carousel features the cards that apply, in this order.
inline Offers<CarouselCard> CarouselCards{"The lobby carousel's cards",
                                          {
                                              "PiggyBank",
                                              "DailyTasks",
                                              "Temple",
                                              "PickPrize",
                                              "DailyChallenge",
                                              "Quibbo",
                                              "ScoreEvent",
                                              "SuggestedMatch",
                                              "DuelJourney",
                                              "SeasonalAchievement",
                                          }};

/// What holds the carousel still: while one of these answers true, it does not turn by itself (a lesson running, say).
inline Offers<std::function<bool()>> CarouselHolds{"The lobby carousel's holds", {"Tutorial"}};

} // namespace glimmer
