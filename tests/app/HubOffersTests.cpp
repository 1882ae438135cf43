/*
 * Installs the real features and then inspects the global tables in which hubs collect what the
 * features offer them. The tests look for places left empty, for refusal of offers that name a
 * wrong or taken place, and for display templates claimed twice. They share no fixture, so each
 * one calls Registry::InstallFeatures itself before it touches a table. When they run in one
 * process that call is repeated, and it must cope with tables that are already filled.
 */
#include "app/Registry.h"
#include "game/BotTurnOffers.h"
#include "game/MatchEndReporters.h"
#include "game/MatchSetUpOffers.h"
#include "support/UnfilledPlaces.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/interstitials/InterstitialOffers.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/matchend/ChestRewardOffers.h"
#include "ui/matchend/MatchEndOffers.h"
#include "ui/matchend/WaitingPlayOffers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace glimmer {
namespace {

using test::Unfilled;

// A hub whose feature forgot its offer would quietly lose that feature's part: a pill, a prompt, a report.
TEST(HubOffers, EveryPlaceOfTheHubsIsFilledByTheInstalledFeatures) {
    Registry::InstallFeatures();

    // The tables hold offers of different types, so each is wrapped in a lambda that turns it into
    // the names of its unfilled places; that lets them stand in one list. The list is kept by
    // hand: a hub's new table is checked only once it has an entry here.
    const std::vector<std::pair<const char*, std::function<std::vector<std::string>()>>> hubs{
        {"planner's candidates", [] { return Unfilled(InterstitialCandidates); }},
        {"display's presentations", [] { return Unfilled(InterstitialPresentations); }},
        {"planner's holds", [] { return Unfilled(InterstitialHolds); }},
        {"ad's stand-ins", [] { return Unfilled(InterstitialAdStandIns); }},
        {"steps after an ad", [] { return Unfilled(InterstitialAfterAdSteps); }},
        {"match-end reporters", [] { return Unfilled(MatchEndReporters); }},
        {"game manager's event boards", [] { return Unfilled(EventBoards); }},
        {"game manager's match set-up steps", [] { return Unfilled(MatchSetUpSteps); }},
        {"game manager's event games", [] { return Unfilled(EventGameStarts); }},
        {"game manager's bots", [] { return Unfilled(DuelBots); }},
        {"game manager's match-start reporters", [] { return Unfilled(ClassicMatchStartReporters); }},
        {"home tab's right-hand pills", [] { return Unfilled(HomeRightPills); }},
        {"home tab's bottom-left pills", [] { return Unfilled(HomeBottomLeftPills); }},
        {"home tab's top-left pill", [] { return Unfilled(HomeTopLeftPills); }},
        {"home tab's render steps", [] { return Unfilled(HomeRenderSteps); }},
        {"developer hub's common tools", [] { return Unfilled(CommonDeveloperTools); }},
        {"developer hub's other tools", [] { return Unfilled(AllDeveloperTools); }},
        {"experiment overrides' outside experiments", [] { return Unfilled(OutsideExperimentSources); }},
        {"home tab's gates", [] { return Unfilled(HomeGates); }},
        {"home tab's buttons", [] { return Unfilled(HomeButtons); }},
        {"home tab's VIP place", [] { return Unfilled(HomeVipCandidates); }},
        {"home tab's top bar", [] { return Unfilled(HomeTopBarElements); }},
        {"home tab's row of pills", [] { return Unfilled(HomePillRowElements); }},
        {"home tab's offer button", [] { return Unfilled(HomeOfferButtons); }},
        {"home tab's calendar of logins", [] { return Unfilled(HomeLoginDays); }},
        {"match-end overlay's parts", [] { return Unfilled(MatchEndParts); }},
        {"waiting list's plays before the matches", [] { return Unfilled(WaitingPlaysBeforeMatches); }},
        {"waiting list's plays after the matches", [] { return Unfilled(WaitingPlaysAfterMatches); }},
        {"chest overlay's openings", [] { return Unfilled(ChestRewardOpenings); }},
        {"chest overlay's tiles", [] { return Unfilled(ChestTileShowings); }},
        {"chest meter's help", [] { return Unfilled(ChestHelpPrompts); }},
        {"match-end overlay's lessons", [] { return Unfilled(MatchEndLessons); }},
    };
    for (const auto& [hub, unfilled] : hubs) {
        // An expectation rather than an assertion, so that one run goes through the whole list. A
        // failure prints the hub from the list above and the names of the places nobody filled.
        EXPECT_THAT(unfilled(), testing::IsEmpty()) << "the " << hub;
    }
}

// A part offered at a place the overlay does not have would never be called; one offered twice would run twice.
TEST(HubOffers, TheMatchEndOverlayRefusesAPlaceItLacksAndOneThatIsTaken) {
    Registry::InstallFeatures();

    // Make would give a null part, but nothing here calls it: the refusal has to come from Offer
    // itself, while the features are being installed, and not later when an overlay is built.
    const MatchEndOffer nothing{.Make = [](MatchEndOverlay&) { return std::shared_ptr<MatchEndPart>(); }};
    EXPECT_THROW(MatchEndParts.Offer("Raffle", nothing), std::logic_error);
    // This place exists and is refused because a feature has it already, which holds only after
    // InstallFeatures; "Raffle" above is refused as a place the table does not have.
    EXPECT_THROW(MatchEndParts.Offer("LeaguePoints", nothing), std::logic_error);
    // An empty offer is enough here and below, since the place's name alone must lead to the
    // refusal.
    EXPECT_THROW(WaitingPlaysAfterMatches.Offer("Raffle", {}), std::logic_error);
    EXPECT_THROW(ChestRewardOpenings.Offer("Raffle", {}), std::logic_error);
}

// Counts, for each template id, how many times the presentations list it. An id listed by two
// presentations, or twice by the same one, ends at 2 and fails with its number. An id that no
// presentation lists never enters the map, so this test does not notice a template without a
// presentation.
TEST(HubOffers, EachTemplateOfTheDisplayStepIsPresentedByOneFeatureOnly) {
    Registry::InstallFeatures();

    std::map<int, int> presentations;
    for (const InterstitialPresentation* presentation : InterstitialPresentations.InOrder()) {
        for (const int etid : presentation->Templates) {
            // A new key starts at zero, so the first sighting of an id makes its count 1.
            ++presentations[etid];
        }
    }
    for (const auto& [etid, count] : presentations) {
        EXPECT_EQ(count, 1) << "template " << etid;
    }
}

} // namespace
} // namespace glimmer
