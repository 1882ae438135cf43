/*
 * Drives the game through its lobby and checks which buttons of the feature bar a finger can
 * reach, where they stand, and how much room the bar leaves its neighbours. The first fixture ties
 * two plain buttons to flags, so a test picks the bar's content by the player's record or by a
 * command; the second opens the features and measures a crowded bar. What a command switches is
 * checked right after it, but positions are read from world rectangles only after a short run,
 * once the layout has followed.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "commands/offers/OfferCommands.h"
#include "engine/scene/Window.h"
#include "monetization/offers/LTOManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/FeatureBarSlots.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/featurebar/LTOHUD.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"

#include <set>

namespace glimmer::test {
namespace {

/// Two features that a flag unlocks, each with a button of the bare frame on the bar.
class FeatureBarJourney : public JourneyTest {
protected:
    FeatureBarJourney() {
        KeepFeaturesOff();
        UnlockByFlag("e_feature_daily_challenge", "daily_open");
        UnlockByFlag("e_feature_quibbo", "quibbo_open");
        GivePlayer(R"({"flags": {"has_seen_quibbo_new_feature": 1}})");
        OfferFor(FeatureBarSlot::DailyBonus, "e_feature_daily_challenge");
        OfferFor(FeatureBarSlot::AdLadder, "e_feature_quibbo");
    }

    // The flag must be greater than 0, so the value 1 that the tests give unlocks the feature. In
    // the format string a doubled brace yields one brace of JSON; only the two plain pairs are
    // filled, the feature first and then the flag.
    void UnlockByFlag(std::string_view feature, std::string_view flag) {
        UseContent({fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{"unlock":
            [{{"requirementType": "FlagRequirement", "checkType": "GreaterThan", "checkAmount": 0,
            "checkSubject": "{}"}}]}}}}}}}})",
                                feature, flag)});
    }

    // The button takes the feature's id as its name, which is what Touchable reports. Both
    // callbacks hold their own copy of the id, because they may run after this call has returned.
    // IsShown asks for the unlock anew each time, so a flag set during a test can bring the button
    // up.
    void OfferFor(FeatureBarSlot slot, std::string feature) {
        _slots.Offer({.Slot = slot,
                      .Layout = "UI/FeatureBar/FeatureBarButton",
                      .Init = [feature](GameObject& button) { button.SetName(feature); },
                      .IsShown = [feature] { return Feature::IsUnlocked(Etid(feature)); }});
    }

    // Needs a started game: the pointer is dereferenced unchecked, so the first test asserts it
    // after Start.
    static FeatureBar& Bar() { return *GameState::FeatureBar; }

    static void Open(const std::string& flag) { Run(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1})); }

    /// The buttons that a finger could touch, from left to right.
    static std::vector<std::string> Touchable() {
        std::vector<Ref<GameObject>> buttons;
        for (const auto slot : {FeatureBarSlot::AdLadder, FeatureBarSlot::DailyBonus}) {
            // A slot may have no button, so the reference is tested before CanTouch follows it.
            if (const Ref<GameObject> button = Bar().Button(slot); button && CanTouch(*button)) {
                buttons.push_back(button);
            }
        }
        // Sorted by left edge, so the names tell the order on screen and not the order of the
        // slots in the loop above.
        std::ranges::sort(buttons, {}, [](const Ref<GameObject>& button) { return button->WorldRect().Min.X; });
        std::vector<std::string> names;
        for (const Ref<GameObject>& button : buttons) {
            names.push_back(button->Name());
        }
        return names;
    }

    BorrowedFeatureBarSlots _slots;
};

TEST_F(FeatureBarJourney, TheBarHoldsTheButtonsOfTheUnlockedFeaturesInTheLobby) {
    GivePlayer(R"({"flags": {"daily_open": 1}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(GameState::FeatureBar) << "start-up made it";
    WaitFor("newGameButton");
    RunFor(0.5s);
    EXPECT_TRUE(Bar().IsShowing());
    EXPECT_EQ(Touchable(), std::vector<std::string>{"e_feature_daily_challenge"});

    Open("quibbo_open");
    // No time has run since the command, so this proves that the command itself switches the
    // button on. Its place is checked only after the next run.
    EXPECT_TRUE(Bar().Button(FeatureBarSlot::AdLadder)->ActiveSelf()) << "right after the command";
    RunFor(0.1s);
    EXPECT_EQ(Touchable(), (std::vector<std::string>{"e_feature_quibbo", "e_feature_daily_challenge"}));
    const float listBottom = WaitFor("matchList").WorldRect().Min.Y;
    const float barTop = Find("container")->WorldRect().Max().Y;
    // Y grows upwards: the list's lower edge may dip at most one unit below the bar's top. With
    // the top at 200, a list that ends at 199 passes and one at 198 fails.
    EXPECT_GE(listBottom, barTop - 1) << "the list keeps clear of the bar";

    ShowNewBotDuel();
    EXPECT_FALSE(Bar().IsShowing()) << "only the lobby has it";
    TapOn("GameScreenView/backButton");
    WaitFor("newGameButton");
    RunFor(0.1s);
    EXPECT_TRUE(Bar().IsShowing());
}

TEST_F(FeatureBarJourney, TallWindowsGetTheThinFormatAndOthersTheWideOne) {
    GivePlayer(R"({"flags": {"daily_open": 1, "quibbo_open": 1}})");
    // Kept because the window outlives this test; the last line gives the size back to the tests
    // that follow.
    const Vector2 original = Window::Size();
    Window::Resize(540, 1200);
    Start();
    WaitFor("newGameButton");
    RunFor(0.1s);
    EXPECT_FALSE(Bar().IsWideFormat());
    EXPECT_TRUE(IsShowing("thinFormat"));
    // The width goes from 0.45 of the height (540 by 1200) to 0.75 (600 by 800) while the game
    // runs, so the bar has to change its format without a new start.
    Window::Resize(600, 800);
    RunFor(0.1s);
    EXPECT_TRUE(Bar().IsWideFormat());
    EXPECT_TRUE(IsShowing("wideFormat"));
    EXPECT_EQ(Touchable().size(), 2U) << "both still on screen";
    // The checks above are EXPECTs, which carry on after a failure, so a failed one does not skip
    // this.
    Window::Resize(static_cast<int>(original.X), static_cast<int>(original.Y));
}

TEST_F(FeatureBarJourney, AStartedOfferTakesItsPlaceFirstOnTheBarAndLeavesWhenItEnds) {
    UseContent({R"({"entityTemplateId": "e_lto_test_swaps", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 3600, "displayPriority": 1, "discountKey": "lto_half_off"}}})"});
    GivePlayer(R"({"flags": {"daily_open": 1}})");
    Start();
    WaitFor("newGameButton");
    const int offer = Etid("e_lto_test_swaps");
    Run(ServiceLocator::LTO->StartCommand(offer));
    const Ref<GameObject> strip = Bar().Button(FeatureBarSlot::LimitedTimeOffers);
    ASSERT_TRUE(strip);
    EXPECT_TRUE(strip->ActiveSelf()) << "right after the command";
    RunFor(0.1s);
    ASSERT_TRUE(CanTouch(*Find("card", *strip)));
    // First on the bar means that the strip's right edge lies left of the daily button's left
    // edge.
    EXPECT_LT(strip->WorldRect().Max().X, Bar().Button(FeatureBarSlot::DailyBonus)->WorldRect().Min.X);

    // Held across the completing command below, so the same component is asked before and after
    // the offer ends, with no frame run in between.
    const LTOHUD& offers = *strip->GetComponent<LTOHUD>();
    EXPECT_THAT(offers.ShownOffers(), testing::Contains(offer));

    Run(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = offer}));
    EXPECT_THAT(offers.ShownOffers(), testing::Not(testing::Contains(offer)));
    // Compared with the list rather than with false: another offer may still be running, and then
    // the strip has to stay.
    EXPECT_EQ(strip->ActiveSelf(), !offers.ShownOffers().empty()) << "the strip shows while it holds an offer";
}

/// The deployment as it ships, for a player long enough in the game to have every feature: more buttons than one row
/// holds at a size that reads.
class CrowdedFeatureBarJourney : public JourneyTest {
protected:
    CrowdedFeatureBarJourney() { OpenEveryFeature(); }

    /// Starts the game and closes whatever opens by itself on the way to the lobby.
    void StartInTheLobby() {
        Start();
        WaitFor("newGameButton");
        // The comma runs two seconds before each look for a dialog, giving the next prompt time to
        // open. The loop ends at the first look that finds none, or after 12 rounds, 24 seconds in
        // all, so a dialog that keeps coming back cannot hold the test forever.
        for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog()); ++prompt) {
            PressBack();
        }
        RunFor(0.1s);
    }

    /// Every button of the bar can be touched at a size that reads, in two rows, and the tab keeps what stands above
    /// the bar clear of it, and the bar clear of `below`.
    static void ExpectEveryButtonInReach(const GameObject& below) {
        const FeatureBar& bar = *GameState::FeatureBar;
        ASSERT_TRUE(bar.IsShowing());
        std::set<float> rows;
        int shown = 0;
        // Relies on the slots being numbered from 0 up to RewardedApp; a slot numbered beyond it
        // would go unmeasured.
        for (int slot = 0; slot <= static_cast<int>(FeatureBarSlot::RewardedApp); ++slot) {
            const Ref<GameObject> button = bar.Button(static_cast<FeatureBarSlot>(slot));
            if (button && button->ActiveInHierarchy()) {
                ++shown;
                // Rounded so that tiny differences do not count as rows of their own: centres at
                // 119.9 and 120.2 both become 120.
                rows.insert(std::round(button->WorldRect().Center().Y));
                EXPECT_TRUE(CanTouch(*button)) << button->Name();
                EXPECT_GE(button->Scale(), 0.75f) << button->Name();
            }
        }
        // Guards the row count below, which would say little about crowding if only a few buttons
        // were shown. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_GE(shown, 8) << "a crowded bar";
        EXPECT_EQ(rows.size(), 2U);
        const Rect container = Find("container")->WorldRect();
        EXPECT_GE(Find("matchList")->WorldRect().Min.Y, container.Max().Y - 1) << "the list keeps clear of the bar";
        // The mirror of the check above: the top of `below` may reach at most one unit over the
        // bar's lower edge.
        EXPECT_LE(below.WorldRect().Max().Y, container.Min.Y + 1) << "the bar keeps clear of " << below.Name();
    }
};

TEST_F(CrowdedFeatureBarJourney, TheButtonsTakeTwoRowsAndTheHomeTabMakesRoomForThem) {
    StartInTheLobby();
    ExpectEveryButtonInReach(*Find("newGameButton"));
}

TEST_F(CrowdedFeatureBarJourney, TheHomeTabOfLevelMatchesMakesRoomForTwoRows) {
    SetVariant("lobby_variant_level_matches", 1);
    StartInTheLobby();
    // The level to play and the duels' button, above the tab's own buttons.
    ExpectEveryButtonInReach(*Find("level"));
}

} // namespace
} // namespace glimmer::test
