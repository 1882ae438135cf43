/*
 * Checks the feature bar through what ends up on screen: buttons are offered to slots, a bar is
 * built on the UI canvas, and player flags then decide which buttons show. The fixture ties a
 * button to the flag of its own name, so one string offers it, turns it on and finds it again.
 * Tests that build a bar offer their buttons first, then change flags through commands and read
 * names, positions, scales and heights back from the laid-out objects. The last test leaves the
 * bar aside and checks how buttons that share one place take turns.
 */
#include "ui/featurebar/FeatureBar.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "engine/scene/Window.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "support/game/FeatureBarSlots.h"
#include "support/game/UITest.h"
#include "ui/featurebar/HUDButtons.h"
#include "ui/framework/UIManager.h"

#include <fmt/ranges.h>

namespace glimmer::test {
namespace {

constexpr auto Frame = "UI/FeatureBar/FeatureBarButton";

/// Buttons of the bare frame, each shown while the player's flag of its name is set, and counting its refreshes.
class FeatureBars : public UITest {
protected:
    // The callbacks run long after this call, so they hold their own copy of the flag. Visibility
    // comes from IsShown alone here, which leaves Refresh free to do nothing but count.
    void OfferFlagged(FeatureBarSlot slot, std::string flag) {
        _slots.Offer({.Slot = slot,
                      .Layout = Frame,
                      .Init = [flag](GameObject& button) { button.SetName(flag); },
                      .IsShown = [flag] { return GameState::Player->GetFlag(flag) > 0; },
                      .Refresh = [this, flag](GameObject&) { ++_refreshes[flag]; }});
    }

    /// A button that shows and hides itself when refreshed, as a daily bonus does.
    void OfferSelfShowing(FeatureBarSlot slot, std::string flag) {
        // There is no IsShown, so the bar has to notice what Refresh did to the button's active
        // state.
        _slots.Offer(
            {.Slot = slot,
             .Layout = Frame,
             .Init = [flag](GameObject& button) { button.SetName(flag); },
             .Refresh = [flag](GameObject& button) { button.SetActive(GameState::Player->GetFlag(flag) > 0); }});
    }

    // Call it after the buttons are offered and their first flags set. The bar comes back
    // initialized but hidden, so a test still has to show it. The local Ref ends here, and the
    // returned reference relies on the bar living on under its canvas.
    FeatureBar& MakeBar() {
        const Ref<FeatureBar> bar = ServiceLocator::AssetManager->CreateAsset<FeatureBar>(
            "UI/Widgets/FeatureBar", ServiceLocator::UI->FeatureBarCanvas());
        bar->Init();
        RunFrames();
        return *bar;
    }

    // Goes through a command instead of writing to the player, because a finished command is what
    // makes the bar refresh at once.
    static void SetFlag(const std::string& flag, int value) {
        Run(SetFlagCommand::Create({.FlagName = flag, .FlagValue = value}));
    }

    // Finds hidden buttons too, since it compares names without asking whether the button is
    // active. The loop includes RewardedApp, so it covers the slots from 0 up to that one; empty
    // slots are passed over.
    static const GameObject& Button(const FeatureBar& bar, const std::string& name) {
        for (int slot = 0; slot <= static_cast<int>(FeatureBarSlot::RewardedApp); ++slot) {
            if (const Ref<GameObject> button = bar.Button(static_cast<FeatureBarSlot>(slot));
                button && button->Name() == name) {
                return *button;
            }
        }
        // A misspelt name stops the test here instead of handing back a null reference.
        throw std::logic_error("no button " + name);
    }

    /// The names of the buttons on screen, from left to right.
    static std::vector<std::string> ShownFromLeft(const FeatureBar& bar) {
        std::vector<Ref<GameObject>> shown;
        for (int slot = 0; slot <= static_cast<int>(FeatureBarSlot::RewardedApp); ++slot) {
            const Ref<GameObject> button = bar.Button(static_cast<FeatureBarSlot>(slot));
            // Asks for the whole hierarchy, so a button that is itself active under a hidden
            // parent does not count as shown.
            if (button && button->ActiveInHierarchy()) {
                shown.push_back(button);
            }
        }
        // Sorting by the left edge makes the result tell the real layout. Slot order would hide a
        // button laid out in the wrong place.
        std::ranges::sort(shown, {}, [](const Ref<GameObject>& button) { return button->WorldRect().Min.X; });
        std::vector<std::string> names;
        for (const Ref<GameObject>& button : shown) {
            names.push_back(button->Name());
        }
        return names;
    }

    /// The names of the buttons on screen, row by row from the top, each from left to right.
    static std::vector<std::vector<std::string>> ShownRows(const FeatureBar& bar) {
        std::vector<std::string> names = ShownFromLeft(bar);
        const auto height = [&](const std::string& name) { return Button(bar, name).WorldRect().Center().Y; };
        // Y grows upwards, so the greater height comes first. Heights are rounded so that 99.9 and
        // 100.2 tie at 100, and the stable sort then keeps the order from left to right that
        // ShownFromLeft gave.
        std::ranges::stable_sort(names, std::greater{},
                                 [&](const std::string& name) { return std::round(height(name)); });
        std::vector<std::vector<std::string>> rows;
        for (const std::string& name : names) {
            // A button opens a new row when its centre is more than 1 away from that of the
            // current row's first button.
            if (rows.empty() || std::abs(height(name) - height(rows.back().front())) > 1) {
                rows.emplace_back();
            }
            rows.back().push_back(name);
        }
        return rows;
    }

    /// Offers a button in each of the first `count` slots, named by their order, and shows them.
    void OfferShown(int count) {
        for (int slot = 0; slot < count; ++slot) {
            // The slot is picked by its number, so a count of 11 fills slots 0 to 10 with b0 to
            // b10.
            OfferFlagged(static_cast<FeatureBarSlot>(slot), SlotName(slot));
            SetFlag(SlotName(slot), 1);
        }
    }

    static std::string SlotName(int slot) { return "b" + std::to_string(slot); }

    // Keyed by flag. A button that was not refreshed reads as 0, because looking up a missing key
    // inserts a zero.
    std::map<std::string, int> _refreshes;

private:
    BorrowedFeatureBarSlots _slots;
};

TEST_F(FeatureBars, ButtonsShowWhileTheirFeatureIsThereInTheOrderOfTheirSlots) {
    // Offered out of slot order on purpose: the expected order from left to right must come from
    // the slots, not from the order of the offers.
    OfferFlagged(FeatureBarSlot::League, "league");
    OfferFlagged(FeatureBarSlot::LimitedTimeOffers, "offers");
    OfferSelfShowing(FeatureBarSlot::DailyBonus, "bonus");
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    SetFlag("league", 1);
    SetFlag("bonus", 1);
    SetFlag("ladder", 1);
    FeatureBar& bar = MakeBar();
    EXPECT_TRUE(bar.IsHidden());
    EXPECT_FALSE(bar.IsShowing()) << "it starts hidden";

    bar.ShowImmediate();
    RunFrames();
    EXPECT_EQ(ShownFromLeft(bar), (std::vector<std::string>{"ladder", "bonus", "league"}));

    SetFlag("offers", 1);
    SetFlag("ladder", 0);
    // No frame has run since the command, so this shows that visibility does not wait for the next
    // timed refresh. Positions do need the frames that follow.
    EXPECT_FALSE(bar.Button(FeatureBarSlot::AdLadder)->ActiveSelf()) << "decided right after the command";
    RunFrames();
    EXPECT_EQ(ShownFromLeft(bar), (std::vector<std::string>{"offers", "bonus", "league"}));

    // With three buttons of equal width in the row, the second one stands in the middle, at x = 0.
    const float middle = bar.Button(FeatureBarSlot::DailyBonus)->WorldRect().Center().X;
    EXPECT_NEAR(middle, 0, 1) << "the row is centred";
}

TEST_F(FeatureBars, WithNoButtonShownNothingOfTheBarShows) {
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    OfferSelfShowing(FeatureBarSlot::DailyBonus, "bonus");
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_EQ(bar.Height(), 0);

    // The bar was already asked to show, so one visible button is enough to bring it up, without
    // another call to show it.
    SetFlag("bonus", 1);
    EXPECT_TRUE(bar.IsShowing()) << "a button that showed itself shows the bar";
    EXPECT_GT(bar.Height(), 100);
    bar.HideImmediate();
    EXPECT_FALSE(bar.IsShowing());
    // Hiding the bar leaves the buttons' own active state alone, so they need no new decision when
    // it comes back.
    EXPECT_TRUE(bar.Button(FeatureBarSlot::DailyBonus)->ActiveSelf());
}

TEST_F(FeatureBars, ButtonsAreRefreshedTwiceASecondAndAfterEveryCommand) {
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    MakeBar();
    EXPECT_EQ(_refreshes["ladder"], 1) << "hidden buttons are refreshed too";
    // Refreshes at about 0.5 s and 1.0 s take the count from 1 to 3; the extra 0.05 s keeps the
    // second one clear of the edge.
    RunFor(1.05s);
    EXPECT_EQ(_refreshes["ladder"], 3);
    // The flag belongs to no button: the command itself causes the refresh, whatever it changed.
    SetFlag("anything", 1);
    EXPECT_EQ(_refreshes["ladder"], 4);
}

TEST_F(FeatureBars, TheFormatFollowsTheShapeOfTheWindow) {
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    SetFlag("ladder", 1);
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    // The test resizes the window that it was given, so the size is kept here and put back at the
    // end. The checks are EXPECTs, which do not leave the test early and skip that.
    const Vector2 original = Window::Size();
    const struct {
        int Width, Height;
        // The ratio of width to height decides, not the width: 900x1800 is 0.5 and wide, while
        // 720x1600 is 0.45 and thin, although 540x960 would be narrower and still wide at 0.5625.
        bool IsWide;
    } windows[] = {{900, 1600, true}, {720, 1600, false}, {900, 1800, true}, {960, 1280, true}, {540, 1200, false}};
    for (const auto& window : windows) {
        Window::Resize(window.Width, window.Height);
        RunFrames();
        EXPECT_EQ(bar.IsWideFormat(), window.IsWide) << window.Width << "x" << window.Height;
        EXPECT_EQ(IsShowing("wideFormat"), window.IsWide);
        EXPECT_EQ(IsShowing("thinFormat"), !window.IsWide);
    }
    Window::Resize(static_cast<int>(original.X), static_cast<int>(original.Y));
}

TEST_F(FeatureBars, WhileATutorialRunsTheButtonsKeepTheirPlaces) {
    // Put in place before the bar is made, so that it is there when the bar initializes. The test
    // raises the begin and end events itself and needs no real script.
    auto& scripts = ServiceLocator::UXScripts.Emplace();
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    OfferFlagged(FeatureBarSlot::DailyBonus, "bonus");
    SetFlag("ladder", 1);
    SetFlag("bonus", 1);
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    RunFrames();
    const game::EntityTemplate script;
    scripts.OnBeforeUXScriptBegin.Raise(script);
    const float bonusAt = bar.Button(FeatureBarSlot::DailyBonus)->WorldRect().Min.X;
    // Without the tutorial the remaining button would move to the centre. A full second also
    // covers the timed refreshes, which must not move it either.
    SetFlag("ladder", 0);
    RunFor(1s);
    EXPECT_EQ(bar.Button(FeatureBarSlot::DailyBonus)->WorldRect().Min.X, bonusAt);

    scripts.OnBeforeUXScriptEnded.Raise(script);
    RunFrames();
    // The layout held back during the tutorial is caught up once it ends: the one button left is
    // centred.
    EXPECT_NEAR(bar.Button(FeatureBarSlot::DailyBonus)->WorldRect().Center().X, 0, 1);
}

TEST_F(FeatureBars, ACrowdedBarTakesASecondRowRatherThanShrinkItsButtonsPastReading) {
    OfferShown(11);
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    using Names = std::vector<std::string>;
    // The frame is 150 wide and 166 tall; the row is 960 wide, 30 apart in the wide format and 18 in the thin one; a
    // second row stands 16 below the first, and the bar is 176 tall with one row.
    const struct {
        std::vector<int> Shown;
        // Seven buttons still share one row and eight split into two. The split goes by the
        // buttons shown, not by slot numbers, so with b2 missing the second row starts at b5.
        std::vector<Names> Rows;
        // Seven wide-format buttons need 7 * 150 + 6 * 30 = 1230, so they shrink by 960 / 1230.
        // With eleven, the row of six needs 6 * 150 + 5 * 30 = 1050, and the shorter row takes the
        // same scale.
        float Scale;
        // A second row adds its scaled frame and the gap: for eleven buttons 166 * 960 / 1050 is
        // about 151.8, which gives 176 + 151.8 + 16 = 343.8.
        float Height;
        bool IsThin = false;
    } cases[] = {
        {{0, 1, 2, 3}, {{"b0", "b1", "b2", "b3"}}, 1, 176},
        {{0, 1, 2, 3, 4, 5, 6}, {{"b0", "b1", "b2", "b3", "b4", "b5", "b6"}}, 960.0f / 1230, 176},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {{"b0", "b1", "b2", "b3"}, {"b4", "b5", "b6", "b7"}}, 1, 176 + 166 + 16},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{"b0", "b1", "b2", "b3", "b4", "b5"}, {"b6", "b7", "b8", "b9", "b10"}},
         960.0f / 1050,
         176 + 166 * 960.0f / 1050 + 16},
        {{0, 1, 3, 4, 5, 6, 7, 8}, {{"b0", "b1", "b3", "b4"}, {"b5", "b6", "b7", "b8"}}, 1, 176 + 166 + 16},
        {{0, 1, 2, 3, 4, 5, 6}, {{"b0", "b1", "b2", "b3", "b4", "b5", "b6"}}, 960.0f / 1158, 176, true},
        {{0, 2, 4, 6, 7, 8, 9, 10}, {{"b0", "b2", "b4", "b6"}, {"b7", "b8", "b9", "b10"}}, 1, 176 + 166 + 16, true},
    };
    const Vector2 original = Window::Size();
    for (const auto& expected : cases) {
        const std::string shown = fmt::format("{}{}", fmt::join(expected.Shown, ","), expected.IsThin ? " thin" : "");
        // The width stays at 540 and the height picks the format: 540 / 1200 = 0.45 is thin, 540 /
        // 960 = 0.5625 is wide.
        Window::Resize(540, expected.IsThin ? 1200 : 960);
        // Sets all eleven flags, zeros included, because the case before has left its own buttons
        // on.
        for (int slot = 0; slot < 11; ++slot) {
            SetFlag(SlotName(slot), std::ranges::find(expected.Shown, slot) != expected.Shown.end() ? 1 : 0);
        }
        RunFrames();
        EXPECT_EQ(ShownRows(bar), expected.Rows) << shown;
        EXPECT_NEAR(bar.Height(), expected.Height, 0.5) << shown;
        const Rect container = Find("container")->WorldRect();
        // Starts at the container's top and moves down to the lower edge of each row checked, so
        // one comparison keeps the first row inside the container and later rows below the one
        // before.
        float rowBottom = container.Max().Y;
        for (const Names& row : ShownRows(bar)) {
            const Rect first = Button(bar, row.front()).WorldRect();
            const Rect last = Button(bar, row.back()).WorldRect();
            // Around x = 0 the left and right edges cancel out, as in -480 + 480 = 0.
            EXPECT_NEAR(first.Min.X + last.Max().X, 0, 1) << shown << ": each row is centred";
            EXPECT_GE(first.Min.X, container.Min.X) << shown;
            EXPECT_LE(first.Max().Y, rowBottom) << shown << ": rows do not overlap";
            EXPECT_GE(first.Min.Y, container.Min.Y) << shown;
            rowBottom = first.Min.Y;
            for (const std::string& name : row) {
                EXPECT_NEAR(Button(bar, name).Scale(), expected.Scale, 0.001) << shown << " " << name;
            }
        }
    }
    Window::Resize(static_cast<int>(original.X), static_cast<int>(original.Y));
}

TEST_F(FeatureBars, WhileATutorialRunsACrowdedBarKeepsItsRows) {
    auto& scripts = ServiceLocator::UXScripts.Emplace();
    OfferShown(8);
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    RunFrames();
    const auto twoRows = ShownRows(bar);
    // The rest means nothing unless the bar starts with two rows, so the test stops here if it
    // does not.
    ASSERT_EQ(twoRows.size(), 2U);
    const float height = bar.Height();
    const game::EntityTemplate script;
    scripts.OnBeforeUXScriptBegin.Raise(script);
    const Vector2 sixthAt = Button(bar, "b5").WorldRect().Min;
    // Seven buttons would fit in one row, so outside a tutorial this would pull b5 up from the
    // second row and lower the bar.
    SetFlag("b0", 0);
    RunFor(1s);
    EXPECT_EQ(Button(bar, "b5").WorldRect().Min, sixthAt);
    EXPECT_EQ(bar.Height(), height);

    scripts.OnBeforeUXScriptEnded.Raise(script);
    RunFrames();
    EXPECT_EQ(ShownRows(bar), (std::vector<std::vector<std::string>>{{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}}));
    EXPECT_LT(bar.Height(), height);
}

TEST_F(FeatureBars, SlidingAwayHidesOnlyOnceOutOfSightAndSlidingBackShowsFirst) {
    OfferFlagged(FeatureBarSlot::AdLadder, "ladder");
    SetFlag("ladder", 1);
    FeatureBar& bar = MakeBar();
    bar.ShowImmediate();
    GameObject& container = *Find("container");
    // Taken before any sliding, as both the way out and the way back are measured from it.
    const float restingY = container.WorldPosition().Y;

    const Task<> hiding = bar.HideAnimated();
    RunFor(0.25s);
    // Still on show partway through the slide; by 0.35 s in all, the slide has ended and the bar
    // is hidden.
    EXPECT_TRUE(bar.IsShowing());
    RunFor(0.1s);
    EXPECT_TRUE(hiding.IsCompleted());
    EXPECT_FALSE(bar.IsShowing());
    EXPECT_NEAR(container.WorldPosition().Y, restingY - 1050, 1);

    const Task<> showing = bar.ShowAnimated();
    // Checked before any time passes: the bar has to be visible from the start for the slide to be
    // seen.
    EXPECT_TRUE(bar.IsShowing());
    RunFor(0.35s);
    EXPECT_TRUE(showing.IsCompleted());
    EXPECT_NEAR(container.WorldPosition().Y, restingY, 1);
}

TEST_F(FeatureBars, ASlotTakesOneButton) {
    OfferFlagged(FeatureBarSlot::Team, "team");
    // The first offer still holds the slot, so the second one throws instead of replacing it.
    EXPECT_THROW(OfferFlagged(FeatureBarSlot::Team, "team"), std::logic_error);
}

/// Takes its turn whenever the test allows it.
class ScriptedHUDButton final : public BaseHUDButton {
public:
    bool CanShow() const override { return Allowed; }
    bool Allowed = false;
};
// Lets the layout below create the class by its name.
GLIMMER_SCRIPT(ScriptedHUDButton);

TEST_F(FeatureBars, OfButtonsThatShareAPlaceOnlyTheFirstThatCanShowShows) {
    GameObject& layout = ShowLayout(R"(Item {
        Script { name: "HUDButtonLayout"; property list<Item> hudButtons: [first, second, third] }
        Item { id: first; Script { name: "ScriptedHUDButton" } }
        Item { id: second; Script { name: "ScriptedHUDButton" } }
        Item { id: third; Script { name: "ScriptedHUDButton" } }
    })");
    const auto buttons = layout.GetComponentsInChildren<ScriptedHUDButton>();
    ASSERT_EQ(buttons.size(), 3U);
    // Reads the states anew at each call, so the same lambda serves before and after time passes.
    const auto shown = [&] {
        return std::vector<bool>{buttons[0]->ActiveSelf(), buttons[1]->ActiveSelf(), buttons[2]->ActiveSelf()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    buttons[1]->Allowed = buttons[2]->Allowed = true;
    RunFor(0.3s);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "it asks twice a second";
    RunFor(0.3s);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));

    // The second button can still show, but the first comes earlier in hudButtons and takes the
    // place over at the next check.
    buttons[0]->Allowed = true;
    RunFor(0.6s);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

} // namespace
} // namespace glimmer::test
