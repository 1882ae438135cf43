#include "app/Registry.h"
#include "engine/core/Paths.h"
#include "support/UnfilledPlaces.h"
#include "ui/events/EventsTab.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/list/LobbyListOffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmer {
namespace {

using test::Unfilled;

// A feature that forgot its offer would lose its tab, its card or its row without a word.
TEST(LobbyOffers, EveryPlaceOfTheLobbyIsFilledByTheInstalledFeatures) {
    Registry::InstallFeatures();

    const std::vector<std::pair<const char*, std::function<std::vector<std::string>()>>> hubs{
        {"bar's tabs", [] { return Unfilled(LobbyTabs); }},
        {"home contents", [] { return Unfilled(LobbyHomeContents); }},
        {"home lessons", [] { return Unfilled(LobbyHomeLessons); }},
        {"carousel's cards", [] { return Unfilled(CarouselCards); }},
        {"carousel's holds", [] { return Unfilled(CarouselHolds); }},
        {"list's rows", [] { return Unfilled(LobbyListOffers); }},
        {"list's open events", [] { return Unfilled(LobbyOpenEvents); }},
        {"events tab's news", [] { return Unfilled(EventsTabNews); }},
    };
    for (const auto& [hub, unfilled] : hubs) {
        EXPECT_THAT(unfilled(), testing::IsEmpty()) << "the lobby's " << hub;
    }
}

TEST(LobbyOffers, EachTabNamesItsOwnButtonAndOnlyAnOfferedTabIsReplaced) {
    Registry::InstallFeatures();

    std::set<std::string> buttons;
    for (const std::string_view place : LobbyTabs.PlacesInOrder()) {
        const LobbyTab* tab = LobbyTabs.Find(place);
        ASSERT_NE(tab, nullptr) << place;
        EXPECT_TRUE(buttons.insert(tab->Name).second) << tab->Name << " is offered twice";
        if (!tab->Replaces.empty()) {
            EXPECT_NE(LobbyTabs.Find(tab->Replaces), nullptr) << place << " replaces " << tab->Replaces;
            EXPECT_TRUE(tab->IsInBar) << place << " replaces a tab for good";
        }
    }
    EXPECT_THAT(LobbyTabs.Find("Leagues")->Replaces, testing::Eq("Shop"));
}

// A tab whose page has no place in the stack would be made neither page nor button.
TEST(LobbyOffers, EveryTabOfTheBarHasItsPageInTheStackOnce) {
    EXPECT_THAT(LobbyTabPagesInOrder, testing::UnorderedElementsAreArray(LobbyTabs.PlacesInOrder()));
    EXPECT_THAT(LobbyTabs.PlacesInOrder(), testing::Contains(LobbyTabsRightOfHome));
}

// The list drops a row that it has no cell for: a row whose layout is missing would vanish without a word.
TEST(LobbyOffers, EveryRowOfTheListNamesALayoutThatTheGameHas) {
    Registry::InstallFeatures();

    std::vector<std::pair<std::string_view, std::string>> layouts;
    for (const std::string_view place : LobbyListOffers.PlacesInOrder()) {
        if (const LobbyListRows* rows = LobbyListOffers.Find(place)) {
            layouts.emplace_back(place, rows->Layout);
        }
    }
    for (const std::string_view place : LobbyOpenEvents.PlacesInOrder()) {
        if (const LobbyOpenEvent* event = LobbyOpenEvents.Find(place)) {
            layouts.emplace_back(place, event->Layout);
        }
    }
    for (const auto& [place, layout] : layouts) {
        EXPECT_TRUE(Paths::FindAsset(layout + ".qml")) << place << "'s row names '" << layout << "'";
    }
}

// A place that the lobby lacks would never be asked: the offer fails at start-up instead.
TEST(LobbyOffers, APlaceThatTheLobbyLacksIsRefused) {
    EXPECT_THROW(LobbyTabs.Offer("Market", {.Name = "market"}), std::logic_error);
    EXPECT_THROW(LobbyHomeContents.Offer("Garden", {.Element = "gardenHome"}), std::logic_error);
    EXPECT_THROW(LobbyHomeLessons.Offer("Garden", [] { return false; }), std::logic_error);
    EXPECT_THROW(CarouselCards.Offer("Garden", {.Layout = "UI/Garden/GardenCarouselView"}), std::logic_error);
    EXPECT_THROW(LobbyListOffers.Offer("Garden", {}), std::logic_error);
    EXPECT_THROW(LobbyOpenEvents.Offer("Garden", {.HasFreePlay = [] { return true; }}), std::logic_error);
    EXPECT_THROW(EventsTabNews.Offer("Garden", [] { return true; }), std::logic_error);
}

} // namespace
} // namespace glimmer
