/*
 * Checks the strip of limited-time offers: which offers get a place, in what order, and what their
 * buttons and fillers show. The fixture defines three offers as content and writes their running
 * or finished state straight into the player's record. A test then awaits Render, which brings the
 * strip in line with that record. The countdown, by contrast, moves on with the clock and needs no
 * further Render.
 */
#include "ui/featurebar/LTOHUD.h"

#include "base/GameTime.h"
#include "common/Timestamps.h"
#include "monetization/offers/LTOManager.h"
#include "player/Player.h"
#include "support/game/UITest.h"

namespace glimmer::test {
namespace {

/// Three offers of the priorities 5, 1 and 3, and a strip of two places, or of one place for all.
class LTOStrips : public UITest {
protected:
    // The offers are added before the manager starts, so it finds them in the content. A lower
    // displayPriority comes first, so the order is one, three, five.
    LTOStrips() {
        for (const auto& [name, priority] :
             {std::pair{"e_test_offer_five", 5}, {"e_test_offer_one", 1}, {"e_test_offer_three", 3}}) {
            UseContent({fmt::format(R"({{"entityTemplateId": "{}", "tags": ["LTO"], "components": {{"lto":
                {{"durationSeconds": 3600, "displayPriority": {}, "discountKey": "lto_half_off"}}}}}})",
                                    name, priority)});
        }
        ServiceLocator::LTO.Emplace().Init();
    }

    // Starts an offer that ends `left` from now. States are keyed by template id, so running the
    // same offer again replaces its state.
    static void Run(std::string_view offer, Seconds left = 1h) {
        game::LTOState state;
        state.set_entity_template_id(Etid(offer));
        *state.mutable_expires_on() = ToTimestamp(GameTime::Now() + TimeSpan::FromSeconds(left.count()));
        (*Record().mutable_lto_state())[state.entity_template_id()] = state;
    }

    // Marks the state finished but leaves it in the record. Call it for an offer that was run:
    // indexing the map with an unknown id would add an empty state.
    static void End(std::string_view offer) { (*Record().mutable_lto_state())[Etid(offer)].set_marked_finished(true); }

    // Both groups come from one component with its own container and filler. The doubled braces
    // are fmt's escape for single ones; the two plain pairs take the arguments.
    LTOHUD& ShowStrip(bool allInFirstGroup, int maxOffers) {
        return *ShowLayout(fmt::format(R"(Item {{
            component Group: Item {{
                width: 200; height: 166
                Script {{ name: "LTOHUDGroup" }}
                Item {{ id: container; anchors.fill: parent }}
                Item {{ id: fillerObject; Script {{ name: "LTOHUDFiller" }} }}
            }}
            Script {{ name: "LTOHUD"; property list<Item> eventLayoutGroups: [first, second]
                property bool allInFirstGroup: {}; property int maxOffers: {} }}
            Group {{ id: first }}
            Group {{ id: second; x: 300 }}
        }})",
                                       allInFirstGroup, maxOffers))
                    .GetComponent<LTOHUD>();
    }

    std::vector<int> Etids(std::initializer_list<std::string_view> offers) {
        std::vector<int> etids;
        for (const std::string_view offer : offers) {
            etids.push_back(Etid(offer));
        }
        return etids;
    }

    // Searches the whole scene and includes hidden fillers, so the result has one entry for each
    // of the two groups.
    static std::vector<bool> FillersShown() {
        std::vector<bool> shown;
        for (const Ref<LTOHUDFiller>& filler : Scene::Root().GetComponentsInChildren<LTOHUDFiller>()) {
            shown.push_back(filler->ActiveSelf());
        }
        return shown;
    }
};

TEST_F(LTOStrips, EachPlaceTakesTheNextOfferByPriorityAndTheRestWait) {
    LTOHUD& strip = ShowStrip(false, 1);
    EXPECT_EQ(FillersShown(), (std::vector<bool>{true, true})) << "before any offer";
    // Started in the order five, one, three, so that the order expected below can come only from
    // the priorities.
    Run("e_test_offer_five");
    Run("e_test_offer_one");
    Run("e_test_offer_three");
    Await(strip.Render());
    EXPECT_EQ(strip.ShownOffers(), Etids({"e_test_offer_one", "e_test_offer_three"}));
    const auto buttons = strip.GetComponentsInChildren<LTOHUDButton>();
    ASSERT_EQ(buttons.size(), 2U) << "the third is not built";
    EXPECT_EQ(FillersShown(), (std::vector<bool>{false, false}));

    // Three moves up into the first place, and five, which had waited, takes the second.
    End("e_test_offer_one");
    Await(strip.Render());
    EXPECT_EQ(strip.ShownOffers(), Etids({"e_test_offer_three", "e_test_offer_five"}));
    End("e_test_offer_five");
    End("e_test_offer_three");
    Await(strip.Render());
    // Frames run before the buttons are counted, which lets those of the ended offers go.
    RunFrames();
    EXPECT_TRUE(strip.ShownOffers().empty());
    EXPECT_TRUE(strip.GetComponentsInChildren<LTOHUDButton>().empty()) << "ended offers lose their buttons";
    EXPECT_EQ(FillersShown(), (std::vector<bool>{true, true}));
}

TEST_F(LTOStrips, AllInTheFirstPlaceShowsNoMoreThanItsLimit) {
    LTOHUD& strip = ShowStrip(true, 1);
    Run("e_test_offer_five");
    Run("e_test_offer_three");
    Await(strip.Render());
    EXPECT_EQ(strip.ShownOffers(), Etids({"e_test_offer_three"}));
    // The second group stays empty in this mode, so its filler remains while the first group's
    // gives way to the offer.
    EXPECT_EQ(FillersShown(), (std::vector<bool>{false, true}));
}

TEST_F(LTOStrips, AButtonCountsDownToTheEndOfItsOffer) {
    LTOHUD& strip = ShowStrip(true, 1);
    Run("e_test_offer_one", 5min + 10s);
    Await(strip.Render());
    EXPECT_EQ(VisibleText(strip), "5m 10s\n50% off\n");
    PassTime(1min);
    // Lets the button update its text. The 0.3 s count too: 5:10 less 1:00 leaves 4:10, and 4:09.7
    // is cut down to 4m 09s.
    RunFor(0.3s);
    EXPECT_EQ(VisibleText(strip), "4m 09s\n50% off\n");
    // Now the clock is past the end. The button stays and says so, as no Render has run to take it
    // away.
    PassTime(5min);
    RunFor(0.3s);
    EXPECT_EQ(VisibleText(strip), "Expired\n50% off\n");
}

} // namespace
} // namespace glimmer::test
