#include "base/GameTime.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/DateTime.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/rules/MatchState.h"
#include "meta/temple/TempleManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Videos.h"
#include "ui/game/board/GameboardController.h"
#include "ui/temple/TempleScreenView.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using namespace testing;

constexpr int64_t Day = 24 * 3600;

/// A player past the first matches, in the first day of a temple window.
class TempleJourney : public JourneyTest {
protected:
    TempleJourney() {
        KeepFeaturesOff({"temple"});
        SetVariant("temple", 1);
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "has_seen_temple_tutorial": 1}})");
    }

    /// The reminder was seen just now, so the lobby shows none of its own.
    void SeenReminder() {
        GivePlayer(fmt::format(R"({{"clientTimers": {{"TempleReminderDialog_Seen": {}}}}})",
                               Sandbox::StartDate.time_since_epoch().count()));
    }

    static int Pickaxes() { return Player().GetResourceValue(KnownETs::ResourceTemplePickaxe, GameTime::Now()); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static const game::TempleState& State() { return Record().temple_state(); }
    static TempleScreenView& Screen() { return *FindView<TempleScreenView>(); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }

    /// From the lobby, by the reminder that a player with pickaxes is shown once.
    static void EnterByReminder() {
        WaitFor("TempleReminderDialog");
        TapOn("TempleReminderDialog/playButton");
        WaitFor("TempleScreenView");
        RunFor(1s);
    }

    static void EnterByHudButton() {
        TapOn("templeHudButton/button");
        WaitFor("TempleScreenView");
        RunFor(1s);
    }

    /// In the temple by the lobby's button, with more pickaxes than a door has tiles.
    void EnterWithPickaxesForADoor() {
        SeenReminder();
        Start();
        SkipFirstTimeMatches();
        EnterByHudButton();
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = 40}));
    }

    /// On a first visit, past the lesson's dialog to the tile that it asks for.
    void EnterForTheFirstLesson() {
        SeenReminder();
        GivePlayer(R"({"flags": {"has_seen_temple_tutorial": 0}})");
        Start();
        SkipFirstTimeMatches();
        EnterByHudButton();
        TapOn("TempleTutorialDialog/okButton");
    }

    /// A player with 100 gems and no pickaxe, whose tap on a tile offers more.
    void OfferPickaxesToAPlayerWithout() {
        GivePlayer(R"({"wallet": {"92653": 100}})");
        SeenReminder();
        Start();
        SkipFirstTimeMatches();
        EnterByHudButton();
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = -3}));
        const auto [row, col] = EmptyCell();
        TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({row, col})));
        WaitFor("TemplePurchasePickaxeDialog");
    }

    static void TapTile(int row, int col) {
        TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({row, col})));
        ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView/clickCatch"); }));
    }

    static std::vector<std::pair<int, int>> GemOrigins() {
        std::vector<std::pair<int, int>> origins;
        for (const TempleGem* gem : Screen().ActiveDoor()->Gems) {
            origins.emplace_back(gem->BoardOrigin->Row, gem->BoardOrigin->Col);
        }
        return origins;
    }

    /// The cells that cover a gem.
    static std::vector<std::pair<int, int>> CellsOf(const TempleGem& gem) {
        std::vector<std::pair<int, int>> cells;
        for (int row = 0; row < gem.GridHeight(); ++row) {
            for (int col = 0; col < gem.GridWidth(); ++col) {
                cells.emplace_back(gem.BoardOrigin->Row + row, gem.BoardOrigin->Col + col);
            }
        }
        return cells;
    }

    /// The cells of the active door that cover a gem, gem by gem.
    static std::vector<std::pair<int, int>> GemCells() {
        std::vector<std::pair<int, int>> cells;
        for (const TempleGem* gem : Screen().ActiveDoor()->Gems) {
            std::ranges::copy(CellsOf(*gem), std::back_inserter(cells));
        }
        return cells;
    }

    /// A cell that covers no gem.
    static std::pair<int, int> EmptyCell() {
        const auto cells = GemCells();
        for (int row = 0;; ++row) {
            for (int col = 0; col < Screen().ActiveDoor()->GridSize(); ++col) {
                if (std::ranges::find(cells, std::pair(row, col)) == cells.end()) {
                    return {row, col};
                }
            }
        }
    }
};

TEST_F(TempleJourney, ATapBreaksItsTileForAPickaxeAndTheLayoutStaysForTheWindow) {
    Start();
    SkipFirstTimeMatches();
    EnterByReminder();
    EXPECT_THAT(_stats.Of(StatsAction::temple_view_ui),
                ElementsAre(Contains(Pair(StatsProp::source, StatValue("reminder_popup")))));
    ASSERT_EQ(Pickaxes(), 3);
    EXPECT_EQ(TextOf("TempleScreenView/headerLabel"), "Temple Door 1");
    const auto origins = GemOrigins();

    TapTile(2, 3);
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(2, 3));
    EXPECT_EQ(Pickaxes(), 2);
    EXPECT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "2");
    EXPECT_THAT(_stats.Of(StatsAction::temple_use_axe), ElementsAre(Contains(Pair(StatsProp::level, StatValue(1)))));

    TapOn("TempleScreenView/backButton");
    WaitFor("LobbyScreenView");
    RunFor(1s);
    EnterByHudButton();
    EXPECT_EQ(GemOrigins(), origins);
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({2, 3})->IsBroken());

    Relaunch();
    EnterByHudButton();
    EXPECT_EQ(GemOrigins(), origins) << "a new screen lays the same boards from the window's id";
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({2, 3})->IsBroken());
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(2, 3));
}

// Pickaxes granted on another path while the temple shows are counted on it at once, where its count stayed as it
// was drawn until the next blow or purchase.
TEST_F(TempleJourney, ThePickaxeCountFollowsPickaxesGrantedWhileTheTempleShows) {
    Start();
    SkipFirstTimeMatches();
    EnterByReminder();
    ASSERT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "3");
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = 5}));
    RunFor(0.5s);
    EXPECT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "8");
    TapTile(0, 0);
    EXPECT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "7");
}

// A temple left open as its window ends shows the next window's first door, whole, with the pickaxes it starts with,
// and a blow strikes the board it shows, where the screen kept the last window's board while its blows struck the new.
TEST_F(TempleJourney, ATempleLeftOpenOverItsWindowsEndTakesUpTheNext) {
    Start();
    SkipFirstTimeMatches();
    EnterByReminder();
    TapTile(0, 0);
    const int32_t firstWindow = State().id();
    PassTime(Seconds(7 * Day));
    RunFor(2s);
    EXPECT_EQ(State().id(), firstWindow + 7 * Day);
    EXPECT_FALSE(Screen().ActiveDoor()->CellAt({0, 0})->IsBroken());
    EXPECT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "3");
    const auto [row, col] = EmptyCell();
    TapTile(row, col);
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(row, col));
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({row, col})->IsBroken());
}

// The screen looks for a new window once a second: a tap on the last window's board before it looks strikes nothing
// of the new one, and the new board comes at once, where the tap broke the new window's tile under it for a pickaxe.
TEST_F(TempleJourney, ATapOnTheLastWindowsBoardBeforeTheScreenLooksStrikesNothingOfTheNext) {
    Start();
    SkipFirstTimeMatches();
    EnterByReminder();
    TapTile(0, 0);
    const int32_t firstWindow = State().id();
    int64_t turn = firstWindow + 7 * Day - 60;
    while (TempleWindowAt(TempleManager::Component().schedule(), turn).Start == firstWindow) {
        ++turn;
    }
    // The screen looks half a second before the window turns, and next looks half a second after the tap.
    PassTime(Seconds(static_cast<double>(turn) - ToUnixTime(GameTime::Now()) - 0.5));
    ASSERT_TRUE(Screen().ActiveDoor()->CellAt({0, 0})->IsBroken()) << "the last window's board shows";
    PassTime(0.6s);
    TapWithoutAFrame(*Find("button", *Screen().ActiveDoor()->CellAt({0, 1})));
    RunFor(2s);
    EXPECT_EQ(State().id(), TempleWindowAt(TempleManager::Component().schedule(), turn).Id());
    EXPECT_TRUE(State().tiles_cleared().empty());
    EXPECT_EQ(Pickaxes(), 3);
    EXPECT_FALSE(Screen().ActiveDoor()->CellAt({0, 0})->IsBroken()) << "the new window's board shows";
    EXPECT_FALSE(Screen().ActiveDoor()->CellAt({0, 1})->IsBroken());
}

// A door's last gem flies as the window ends: the door of the window just ended is not opened in the next one, which
// the temple then shows whole, with no gem on its door and nothing paid, where the screen laid the new board under the
// flying gem and put that gem on the new board's door.
TEST_F(TempleJourney, ADoorsLastGemInFlightAsTheWindowEndsOpensNothingOfTheNext) {
    EnterWithPickaxesForADoor();
    const int gems = Gems();
    const auto cells = GemCells();
    for (std::size_t cell = 0; cell + 1 < cells.size(); ++cell) {
        if (!Screen().ActiveDoor()->CellAt({cells[cell].first, cells[cell].second})->IsBroken()) {
            TapTile(cells[cell].first, cells[cell].second);
        }
    }
    const Ref<TempleGem> last = Screen().ActiveDoor()->Gems[Screen().ActiveDoor()->Gems.Count() - 1];
    const int32_t firstWindow = State().id();
    TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({cells.back().first, cells.back().second})));
    ASSERT_TRUE(RunUntil([&] { return !last->BoardGem().ActiveSelf(); }));
    PassTime(Seconds(7 * Day));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView/clickCatch"); }, 10s));
    RunFor(2s);

    EXPECT_EQ(State().id(), firstWindow + 7 * Day);
    EXPECT_EQ(State().doors_completed(), 0);
    EXPECT_TRUE(State().tiles_cleared().empty());
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
    EXPECT_EQ(Gems(), gems);
    ASSERT_EQ(Screen().ActiveDoor(), &Screen().DoorAt(0));
    for (TempleGem* gem : Screen().ActiveDoor()->Gems) {
        EXPECT_TRUE(gem->BoardGem().ActiveSelf()) << "no gem of the new board is uncovered";
    }
    for (const auto [row, col] : GemCells()) {
        EXPECT_FALSE(Screen().ActiveDoor()->CellAt({row, col})->IsBroken());
    }
}

TEST_F(TempleJourney, TheLastGemOpensTheDoorPaysItsChestAndBringsTheNextDoor) {
    EnterWithPickaxesForADoor();
    const int pickaxes = Pickaxes();
    const int gems = Gems();
    const auto& reward = TempleManager::Component().temple_configs(0).rewards(0);
    ASSERT_EQ(reward.grant_subject_id(), KnownETs::Coins);

    const auto cells = GemCells();
    for (const auto [row, col] : cells) {
        if (!Screen().ActiveDoor()->CellAt({row, col})->IsBroken()) {
            TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({row, col})));
            ASSERT_TRUE(
                RunUntil([] { return IsShowing("ChestOverlayDialog") || !IsShowing("TempleScreenView/clickCatch"); }));
        }
    }
    WaitFor("ChestOverlayDialog");
    EXPECT_EQ(State().doors_completed(), 1) << "paid before the chest is shown";
    EXPECT_EQ(Gems(), gems + reward.grant_amount());
    EXPECT_EQ(Pickaxes(), pickaxes - static_cast<int>(cells.size()));
    EXPECT_THAT(_stats.Of(StatsAction::temple_win_checkpoint),
                ElementsAre(Contains(Pair(StatsProp::level, StatValue(1)))));
    const auto& uses = _stats.Of(StatsAction::temple_use_axe);
    ASSERT_EQ(uses.size(), cells.size());
    EXPECT_EQ(std::ranges::count(uses, StatValue("complete"),
                                 [](const StatsProperties& use) { return use.at(StatsProp::found_gem); }),
              Screen().DoorAt(0).Gems.Count())
        << "each gem counted once, as the blow that uncovered it";

    ASSERT_TRUE(RunUntil([] {
        TapAt({0, -800});
        return !IsShowing("ChestOverlayDialog");
    }));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView/clickCatch"); }, 10s));
    EXPECT_EQ(TextOf("TempleScreenView/headerLabel"), "Temple Door 2");
    EXPECT_FLOAT_EQ(WaitFor("TempleScreenView/progressBar").Get<float>("value"), 0.25f);
    EXPECT_TRUE(State().tiles_cleared().empty());
    EXPECT_EQ(Screen().ActiveDoor(), &Screen().DoorAt(1));
}

// An opened door is kept before it is reported: a crash a moment after its chest shows neither has the door opened,
// paid and reported again nor loses it.
TEST_F(TempleJourney, ABlowStruckAMomentBeforeACrashIsKeptAndReportedOnce) {
    EnterWithPickaxesForADoor();
    const auto [row, col] = EmptyCell();
    SaveASecondAgo();
    TapTile(row, col);
    ASSERT_THAT(_stats.Of(StatsAction::temple_use_axe), SizeIs(1));
    const int pickaxes = Pickaxes();
    KillAMillisecondLater();

    Start();
    EnterByHudButton();
    RunFor(1s);
    EXPECT_EQ(Pickaxes(), pickaxes) << "the pickaxe stays spent";
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({row, col})->IsBroken());
    EXPECT_THAT(_stats.Of(StatsAction::temple_use_axe), SizeIs(1));
}

TEST_F(TempleJourney, ADoorOpenedAMomentBeforeACrashIsKeptAndReportedOnce) {
    EnterWithPickaxesForADoor();
    const auto cells = GemCells();
    for (std::size_t cell = 0; cell + 1 < cells.size(); ++cell) {
        if (!Screen().ActiveDoor()->CellAt({cells[cell].first, cells[cell].second})->IsBroken()) {
            TapTile(cells[cell].first, cells[cell].second);
        }
    }
    SaveASecondAgo();
    TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({cells.back().first, cells.back().second})));
    WaitFor("ChestOverlayDialog");
    const int gems = Gems();
    KillAMillisecondLater();

    Start();
    EnterByHudButton();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
    EXPECT_EQ(State().doors_completed(), 1);
    EXPECT_EQ(Gems(), gems);
    EXPECT_THAT(_stats.Of(StatsAction::temple_win_checkpoint), SizeIs(1));
}

TEST_F(TempleJourney, TheBackKeyWhileAGemFliesLeavesTheTempleAndKeepsTheBlow) {
    EnterWithPickaxesForADoor();
    const int pickaxes = Pickaxes();
    const Ref<TempleGem> gem = Screen().ActiveDoor()->Gems[0];
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < gem->GridHeight(); ++row) {
        for (int col = 0; col < gem->GridWidth(); ++col) {
            cells.emplace_back(gem->BoardOrigin->Row + row, gem->BoardOrigin->Col + col);
        }
    }
    const auto [lastRow, lastCol] = cells.back();
    cells.pop_back();
    for (const auto [row, col] : cells) {
        TapTile(row, col);
    }

    // The last blow uncovers the gem, which grows on the board and then flies to the door.
    TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({lastRow, lastCol})));
    ASSERT_TRUE(RunUntil([&] { return !gem->BoardGem().ActiveSelf(); }));
    RunFor(0.1s);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView") && IsShowing("LobbyScreenView"); }));
    RunFor(3s);
    EXPECT_FALSE(gem) << "the screen was released on the way back, with the flying gem";
    const auto& cleared = State().tiles_cleared();
    ASSERT_GE(cleared.size(), 2);
    EXPECT_THAT(std::pair(cleared[cleared.size() - 2], cleared[cleared.size() - 1]), Pair(lastRow, lastCol));
    EXPECT_EQ(Pickaxes(), pickaxes - static_cast<int>(cells.size()) - 1);

    EnterByHudButton();
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({lastRow, lastCol})->IsBroken()) << "the blow was kept";
}

TEST_F(TempleJourney, WithoutPickaxesATapOffersMoreAndGemsBuyThem) {
    OfferPickaxesToAPlayerWithout();
    RunFor(1s);
    EXPECT_EQ(TextOf("TemplePurchasePickaxeDialog/gemsPurchasedLabel"), "0/5");
    EXPECT_EQ(TextOf("TemplePurchasePickaxeDialog/gemCostLabel"), "20");
    EXPECT_TRUE(State().tiles_cleared().empty()) << "nothing is broken without a pickaxe";

    TapOn("TemplePurchasePickaxeDialog/gemButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Pickaxes(), 1);
    EXPECT_EQ(State().pickaxes_purchased(), 1);
    EXPECT_THAT(_stats.Of(StatsAction::temple_more_axes),
                ElementsAre(Contains(Pair(StatsProp::accepted, StatValue("gems")))));
    RunFor(1s);
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TemplePurchasePickaxeDialog"); }));
    EXPECT_EQ(TextOf("TempleScreenView/pickaxeLabel"), "1");
}

TEST_F(TempleJourney, APickaxeBoughtAMomentBeforeACrashIsKeptAndReportedOnce) {
    OfferPickaxesToAPlayerWithout();
    SaveASecondAgo();
    TapOn("TemplePurchasePickaxeDialog/gemButton");
    WaitFor("IAPCelebrationDialog");
    ASSERT_THAT(_stats.Of(StatsAction::temple_more_axes), SizeIs(1));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Pickaxes(), 1);
    EXPECT_THAT(_stats.Of(StatsAction::temple_more_axes), SizeIs(1));
}

// Going back releases the screen with its tiles while a blow's swing or its gem's flight still plays; the blow stays
// paid, and the next visit shows its tile broken and its gem on the door.
TEST_F(TempleJourney, TheBackKeyAMomentAfterABlowLeavesItPaidAndShownOnTheNextVisit) {
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    EnterByHudButton();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = 10}));
    const int pickaxes = Pickaxes();

    // In the swing: a tile over no gem.
    const auto [row, col] = EmptyCell();
    TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({row, col})));
    ASSERT_FALSE(Screen().ActiveDoor()->CellAt({row, col})->IsBroken()) << "the swing still plays";
    PressBack();
    WaitFor("LobbyScreenView");
    RunFor(3s);
    EXPECT_EQ(Pickaxes(), pickaxes - 1);
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(row, col));

    // In the flight: the last tile over the first gem.
    EnterByHudButton();
    EXPECT_TRUE(Screen().ActiveDoor()->CellAt({row, col})->IsBroken());
    const Ref<TempleGem> gem = Screen().ActiveDoor()->Gems[0];
    const auto cells = CellsOf(*gem);
    for (std::size_t index = 0; index + 1 < cells.size(); ++index) {
        TapTile(cells[index].first, cells[index].second);
    }
    TapOn(*Find("button", *Screen().ActiveDoor()->CellAt({cells.back().first, cells.back().second})));
    ASSERT_TRUE(RunUntil([&] { return !gem->BoardGem().ActiveSelf(); })) << "the gem takes off";
    PressBack();
    WaitFor("LobbyScreenView");
    RunFor(3s);
    EXPECT_EQ(Pickaxes(), pickaxes - 1 - static_cast<int>(cells.size()));
    EXPECT_EQ(State().tiles_cleared().size(), 2 * (cells.size() + 1));

    EnterByHudButton();
    EXPECT_TRUE(Screen().IsGemUncovered(*Screen().ActiveDoor()->Gems[0]));
    EXPECT_FALSE(IsShowing("TempleScreenView/clickCatch")) << "the new screen takes taps";
}

TEST_F(TempleJourney, AVideoGivesAPickaxeOnceADay) {
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    Suspend(5min);
    EnterByHudButton();
    const int pickaxes = Pickaxes();
    TapOn("TempleScreenView/pickaxesButton");
    WaitFor("TemplePurchasePickaxeDialog");
    TapOn("TemplePurchasePickaxeDialog/rvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_EQ(Pickaxes(), pickaxes + 1);
    EXPECT_EQ(State().pickaxes_purchased(), 0) << "a video counts against no limit";
    EXPECT_THAT(_stats.Of(StatsAction::temple_more_axes),
                ElementsAre(Contains(Pair(StatsProp::accepted, StatValue("rv")))));
    RunFor(1s);
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TemplePurchasePickaxeDialog"); }));

    TapOn("TempleScreenView/pickaxesButton");
    WaitFor("TemplePurchasePickaxeDialog");
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("TemplePurchasePickaxeDialog/rvButton"));
    // In the form of the temple's own countdown, beside it on the screen.
    EXPECT_EQ(TextOf("TemplePurchasePickaxeDialog/rvCooldownLabel"), "23h, 59m");
    PassTime(24h);
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("TemplePurchasePickaxeDialog/rvButton")) << "the open dialog offers it again";
}

// The video's button, tapped before any video is ready, says so, tries no video and spends nothing of the day's
// offer, where it said that the video had not finished.
TEST_F(TempleJourney, AVideosPickaxeWithNoVideoToShowSaysSoAndKeepsTheOffer) {
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    EnterByHudButton();
    const int pickaxes = Pickaxes();
    TapOn("TempleScreenView/pickaxesButton");
    TapBeforeAnyVideo(WaitFor("TemplePurchasePickaxeDialog/rvButton"));
    EXPECT_TRUE(IsShowing("TemplePurchasePickaxeDialog"));
    EXPECT_EQ(Pickaxes(), pickaxes);
    EXPECT_FALSE(State().has_rv_cooldown_timestamp());
    EXPECT_TRUE(_stats.Of(StatsAction::rewarded_attempt_to_show).empty());
    EXPECT_TRUE(_stats.Of(StatsAction::temple_more_axes).empty());
}

TEST_F(TempleJourney, TheNextWindowStartsOverWithTheInitialPickaxes) {
    Start();
    SkipFirstTimeMatches();
    EnterByReminder();
    TapTile(0, 0);
    const int32_t firstWindow = State().id();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = 5}));
    ASSERT_EQ(Pickaxes(), 7);
    TapOn("TempleScreenView/backButton");

    Relaunch(Seconds(7 * Day));
    RunFor(2s);
    EXPECT_EQ(State().id(), firstWindow + 7 * Day);
    EXPECT_TRUE(State().tiles_cleared().empty());
    EXPECT_EQ(Pickaxes(), 3);
}

TEST_F(TempleJourney, AMatchLeadsIntoTheTempleOnceADay) {
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    EXPECT_TRUE(TempleManager::ShouldForceShow());
    EnterByHudButton();
    EXPECT_FALSE(TempleManager::ShouldForceShow()) << "just played";
    PassTime(24h);
    EXPECT_TRUE(TempleManager::ShouldForceShow());
}

TEST_F(TempleJourney, AfterAMatchTheWayHomeLeadsThroughTheTemple) {
    for (const char* feature : {"e_feature_win_streak_ladder", "e_feature_keep_streak"}) {
        UseContent({fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements":
            {{"unlock": [{{"requirementType": "Unachieveable"}}]}}}}}}}})",
                                feature)});
    }
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    PlayDuelByTaps();
    const bool reachedHome = RunUntil(
        [] {
            for (const char* button : {"MatchEndOverlay/collectButton", "LevelUpDialog/collectButton"}) {
                if (IsShowing(button) && CanTouch(*Find(button))) {
                    TapOn(button);
                }
            }
            return IsShowing("MatchEndOverlay/homeButton") && CanTouch(*Find("MatchEndOverlay/homeButton"));
        },
        20s);
    if (!reachedHome) {
        SavePicture("/tmp/temple-matchend.png");
    }
    ASSERT_TRUE(reachedHome) << VisibleText();
    TapOn("MatchEndOverlay/homeButton");
    WaitFor("TempleScreenView");
    EXPECT_THAT(_stats.Of(StatsAction::temple_view_ui),
                ElementsAre(Contains(Pair(StatsProp::source, StatValue("auto")))));
    RunFor(1s);
    TapOn("TempleScreenView/backButton");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView") && IsShowing("LobbyScreenView"); }))
        << "its way back leads to the lobby, not to the match";
}

TEST_F(TempleJourney, AWordOverAPickaxeEarnsIt) {
    // A pickaxe on every slot, so that the duel's words reach some of them.
    UseContent({R"({"entityTemplateId": "e_feature_temple", "components": {"temple":
        {"pickaxeConfigs": [{"numPickaxesPerTurn": 5, "pickaxeCost": 20}]}}})"});
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    const int pickaxes = Pickaxes();
    ShowNewBotDuel();
    PlayDuelByTaps();
    const auto& earned = _stats.Of(StatsAction::temple_earn_axe);
    EXPECT_FALSE(earned.empty());
    EXPECT_EQ(Pickaxes(), pickaxes + static_cast<int>(earned.size())) << "one for each word that reached one";
    EXPECT_THAT(earned, Each(Contains(Pair(StatsProp::amount, StatValue(1)))));
}

// The pickaxe is kept with the word that reached it, booked with its turn: a crash while the turn is being handed over,
// or a moment after it is booked, keeps both or neither, and pays the pickaxe once.
TEST_F(TempleJourney, APickaxeWonByAWordOutlivesACrashAtTheTurn) {
    UseContent({R"({"entityTemplateId": "e_feature_temple", "components": {"temple":
        {"pickaxeConfigs": [{"numPickaxesPerTurn": 5, "pickaxeCost": 20}]}}})"});
    UseDeveloperBuild();
    GameScreenView::ValidateWords = false;
    const ScopeGuard validate([] { GameScreenView::ValidateWords = true; });
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    for (const bool duringTheHandOver : {true, false}) {
        SCOPED_TRACE(duringTheHandOver ? "killed as the turn is handed over" : "killed once the turn is booked");
        const int pickaxes = Pickaxes();
        const int earned = static_cast<int>(_stats.Of(StatsAction::temple_earn_axe).size());
        const std::string id = ShowNewBotDuel();
        ASSERT_TRUE(WaitForOpenTurn());
        RollIfAsked();
        // The longest slot, with its pickaxe beyond the third square: a word as long reaches it.
        int slot = 0;
        for (int index = 1; index < 5; ++index) {
            slot = GameScreen().WordSlotLength(index) > GameScreen().WordSlotLength(slot) ? index : slot;
        }
        for (int tile = 0; tile < GameScreen().WordSlotLength(slot); ++tile) {
            TapOn(*GameScreen().GameLetters().at(tile));
            if (IsShowing("GameScreenView/jokerOverlay/panel/face/keys/e")) {
                TapOn("GameScreenView/jokerOverlay/panel/face/keys/e");
            }
        }
        RunFor(0.5s);
        SaveASecondAgo();
        const int booked = Record().turns_completed();
        if (duringTheHandOver) {
            // The service takes the turn, and the kill comes before its answer.
            const int passes = Backend().RequestCount("PassTurn");
            Backend().InjectFault("PassTurn", backend::Fault::Stall);
            TapWithoutAFrame(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[slot]));
            ASSERT_TRUE(PumpUntil([this, passes] { return Backend().RequestCount("PassTurn") > passes; }));
            Kill();
            Backend().ClearFaults();
        } else {
            TapOn(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[slot]));
            ASSERT_TRUE(RunUntil([booked] { return Record().turns_completed() > booked; }));
            KillAMillisecondLater();
        }

        Start();
        EXPECT_EQ(GetNumTurnsForPlayer(DuelState(id), Player().Id()), 1);
        EXPECT_EQ(Record().turns_completed(), booked + 1);
        EXPECT_EQ(Pickaxes(), pickaxes + 1);
        RunFor(5s);
        EXPECT_EQ(Pickaxes(), pickaxes + 1) << "paid once";
        EXPECT_EQ(static_cast<int>(_stats.Of(StatsAction::temple_earn_axe).size()), earned + 1) << "counted once";
    }
}

TEST_F(TempleJourney, TheFirstVisitsHandPointsAtTheTileThatItAsksFor) {
    EnterForTheFirstLesson();
    const GameObject& hand = WaitFor("TempleScreenView/tutorialHand");
    RunFor(1s);
    const Ref<TempleTile> asked = WaitFor("TempleScreenView/tutorialContainer").GetComponentInChildren<TempleTile>();
    ASSERT_TRUE(asked);
    // The hand points left: its fingertip, on its left edge halfway up, lies on the tile.
    const Rect tile = asked->WorldRect();
    const Rect finger = hand.WorldRect();
    EXPECT_TRUE(tile.Contains({finger.Min.X + finger.Size.X * 0.1f, finger.Center().Y}))
        << "tile " << tile.Min.X << ".." << tile.Max().X << ", hand from " << finger.Min.X;
    EXPECT_GT(finger.Center().X, tile.Max().X) << "the hand stands beside the tile, not over it";
}

// The first visit's lesson asks for a gem of the board it shows: a window that ends under it lays the next window's
// board, and the lesson asks for that board's gem, where it was gone and the next tap anywhere ended it.
TEST_F(TempleJourney, TheFirstVisitsLessonAsksForAGemOfTheBoardLaidUnderIt) {
    EnterForTheFirstLesson();
    WaitFor("TempleScreenView/tutorialContainer");
    RunFor(1s);
    const int32_t firstWindow = State().id();
    PassTime(Seconds(7 * Day));
    RunFor(2s);
    ASSERT_EQ(State().id(), firstWindow + 7 * Day);

    const TempleGem* lesson = nullptr;
    for (const TempleGem* gem : Screen().ActiveDoor()->Gems) {
        if (gem->GridWidth() * gem->GridHeight() == 2) {
            lesson = gem;
            break;
        }
    }
    ASSERT_NE(lesson, nullptr);
    const Ref<TempleTile> asked = WaitFor("TempleScreenView/tutorialContainer").GetComponentInChildren<TempleTile>();
    ASSERT_TRUE(asked);
    const Vector2 shown = asked->WorldRect().Center();
    const Vector2 real = Screen().ActiveDoor()->CellAt(*lesson->BoardOrigin)->WorldRect().Center();
    EXPECT_NEAR(shown.X, real.X, 1);
    EXPECT_NEAR(shown.Y, real.Y, 1);

    TapOn(*Find("button", *asked));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView/tutorialContainer"); }));
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TempleScreenView/clickCatch"); }));
    EXPECT_THAT(State().tiles_cleared(), ElementsAre(lesson->BoardOrigin->Row, lesson->BoardOrigin->Col));
    EXPECT_THAT(_stats.Of(StatsAction::temple_ftue_complete), SizeIs(1));
}

TEST_F(TempleJourney, PickaxesLieOnMatchBoardsWhileTheTempleShows) {
    SeenReminder();
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_EQ(FindAll("mySide/collectable").size(), 2u) << "the content's tuning, at one a slot";

    SetVariant(TempleManager::HiddenAddOnsExperiment, 1);
    Run(SetFlagCommand::Create({.FlagName = TempleManager::TutorialSeenFlag, .FlagValue = 0}));
    Relaunch(60s);
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_THAT(FindAll("mySide/collectable"), IsEmpty()) << "hidden until the temple's lesson";
}

} // namespace
} // namespace glimmer::test
