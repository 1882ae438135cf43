#include "base/GameTime.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "game/rules/MatchState.h"
#include "game/rules/TurnRules.h"
#include "platform/AnalyticsSdks.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/game/parts/GameScoreboard.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer::test {
namespace {

/// Fridays and Sundays raise the bonus for filling every slot, and under the gems look pay gems with it.
class BonusDayJourney : public JourneyTest {
protected:
    BonusDayJourney() {
        KeepFeaturesOff();
        SetVariant("doriz_bonus_event", 2);
        // A word then pays no chest beside the gems of the bonus.
        UseContent({FeatureGate("e_feature_turns_progress_chest", false)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        UseDeveloperBuild();
        GameScreenView::ValidateWords = false;
    }

    /// The sandbox opens on a Wednesday; two days on it is Friday on both coasts.
    void StartOnAFriday() {
        Start();
        PassTime(48h);
    }

    ~BonusDayJourney() override { GameScreenView::ValidateWords = true; }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    struct Filled {
        std::string Id;
        /// From the last word on, until the bonus's banner has gone.
        int GemsPaid = 0;
    };

    /// Opens a new duel and fills each slot but the last to its length.
    static std::string FillAllButTheLastSlot() {
        const std::string id = ShowNewBotDuel();
        if (IsShowing("WinStreakLadderDialog/continueButton")) {
            TapOn("WinStreakLadderDialog/continueButton"); // the streak of the first duel's win
        }
        for (int slot = 0; slot < LastSlot && WaitForOpenTurn(); ++slot) {
            StageAWordAsLongAs(slot);
            PlaceStagedWord(slot);
        }
        EXPECT_TRUE(WaitForOpenTurn());
        StageAWordAsLongAs(LastSlot);
        return id;
    }

    static void StageAWordAsLongAs(int slot) {
        for (int tile = 0; tile < GameScreen().WordSlotLength(slot); ++tile) {
            TapOn(*GameScreen().GameLetters().at(tile));
            if (IsShowing("GameScreenView/jokerOverlay/panel/face/keys/e")) {
                TapOn("GameScreenView/jokerOverlay/panel/face/keys/e"); // a joker plays as any letter
            }
        }
    }

    /// Taps the staged word into the last slot, and runs until the turn is booked.
    static void PlayTheLastWord() {
        const int booked = Record().turns_completed();
        TapOn(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[LastSlot]));
        ASSERT_TRUE(RunUntil([booked] { return Record().turns_completed() > booked; }));
    }

    /// Fills every slot of a new duel to its length.
    static Filled FillEverySlot() {
        Filled filled{.Id = FillAllButTheLastSlot()};
        const int before = Gems();
        PlaceStagedWord(LastSlot);
        WaitFor("zorbickBanner");
        EXPECT_TRUE(RunUntil([] { return !IsShowing("zorbickBanner"); }, 10s));
        filled.GemsPaid = Gems() - before;
        RunFor(1.5s); // the counter counts up
        return filled;
    }

    static int CounterShows() {
        return Find("GameScreenView/coinWidget")->GetComponent<ResourceWidget>()->CurrentRenderedAmount();
    }

    /// The grants of gems as the bonus of a bonus day that the reports were sent, as the product's analytics has them.
    static int GoldenGemsReported() {
        return static_cast<int>(std::ranges::count_if(StandIn<DesktopProductAnalytics>().Events, [](const auto& event) {
            const auto source = event.Properties.find("additional_source");
            return event.Name == "econ_resource_earned" && source != event.Properties.end() &&
                   source->second == ProductAnalytics::Value("doriz_golden");
        }));
    }

    static constexpr int LastSlot = 4;

    /// The points of my score that no turn scored.
    static int BonusOf(const std::string& id) {
        const game::MatchGameState state = DuelState(id);
        int turns = 0;
        for (const game::MatchGameStateTurn& turn : state.turns()) {
            turns += turn.player_id() == Player().Id() ? turn.score() : 0;
        }
        return RequireMyPlayer(state).score() - turns;
    }
};

TEST_F(BonusDayJourney, AFilledBoardEarnsThreeHundredAndFiveGemsOnAFridayAndTheBoardsOwnBonusOnAWednesday) {
    Start();
    struct Day {
        Seconds Later;
        const char* Style;
        int Bonus;
        int Gems;
    };
    for (const auto& [later, style, bonus, gems] : {Day{0s, "default", 100, 0}, Day{48h, "golden_gems", 300, 5}}) {
        PassTime(later);
        const auto [id, paid] = FillEverySlot();
        EXPECT_EQ(Find("GameScreenView/board")->Get<std::string>("meterStyle"), style);
        EXPECT_EQ(BonusOf(id), bonus) << style;
        EXPECT_EQ(paid, gems) << style;
        EXPECT_NE(VisibleText(*Find("GameScreenView/coinWidget")).find(std::to_string(Gems())), std::string::npos)
            << "the counter shows the gems held: " << Gems() << " vs "
            << VisibleText(*Find("GameScreenView/coinWidget")) << style;
        EXPECT_FALSE(WaitForOpenTurn()) << "the duel ends";
    }
}

// The gems are the player's as soon as the word that earns them is kept, and the counter counts them in as their gem
// lands, never before and never back.
TEST_F(BonusDayJourney, TheGemsOfAFilledBoardArePaidOnceWithTheWordAndCountedInAsTheirGemLands) {
    StartOnAFriday();
    FillAllButTheLastSlot();
    const int gems = Gems();
    ASSERT_EQ(CounterShows(), gems);
    PlayTheLastWord();
    EXPECT_EQ(Gems(), gems + 5) << "booked with the word";
    EXPECT_EQ(GoldenGemsReported(), 1);

    std::vector<int> shown{CounterShows()};
    std::optional<double> bannerAt;
    std::optional<double> countedAt;
    EXPECT_TRUE(RunUntil(
        [&] {
            if (!bannerAt && IsShowing("zorbickBanner")) {
                bannerAt = Clock::Realtime();
            }
            if (const int amount = CounterShows(); amount != shown.back()) {
                countedAt = countedAt.value_or(Clock::Realtime());
                shown.push_back(amount);
            }
            return bannerAt && !IsShowing("zorbickBanner") && shown.back() == gems + 5;
        },
        10s));
    ASSERT_TRUE(bannerAt && countedAt);
    EXPECT_GE(*countedAt - *bannerAt, 2.7)
        << "counted in as the gem lands, 2.25 s and a flight of 0.5 s into the banner";
    EXPECT_TRUE(std::ranges::is_sorted(shown)) << "the counter never steps back";
    EXPECT_EQ(shown.front(), gems);
    EXPECT_EQ(GoldenGemsReported(), 1);
    EXPECT_FALSE(WaitForOpenTurn()) << "the duel ends";
}

// A match left open as the bonus day begins shows the bonus that filling its board then earns, not the one it opened
// with, and the other way round once the day is over.
TEST_F(BonusDayJourney, AMatchLeftOpenAsTheBonusDayBeginsAndEndsShowsEachDaysBonus) {
    Start();
    DateTime friday = GameTime::Now().Date();
    while (friday.DayOfWeek() != DayOfWeek::Friday) {
        friday = friday.AddDays(1);
    }
    // It begins as Friday does on the east coast, and ends as it does on the west.
    const DateTime begins = friday.AddHours(5);
    const DateTime ends = friday.AddDays(1).AddHours(8);
    PassTime(Seconds((begins - GameTime::Now()).TotalSeconds() - 600));
    ShowNewBotDuel();
    const auto meter = [] {
        std::string bonus = VisibleText(*Find("GameScreenView/board/bonusText"));
        std::erase(bonus, '\n');
        return bonus + " " + Find("GameScreenView/board")->Get<std::string>("meterStyle");
    };
    EXPECT_EQ(meter(), "+100 default");

    PassTime(20min);
    RunFor(2s);
    EXPECT_EQ(meter(), "+300 golden_gems");

    PassTime(Seconds((ends - GameTime::Now()).TotalSeconds() + 600));
    RunFor(2s);
    EXPECT_EQ(meter(), "+100 default");
}

// The scoreboard counts the bonus that the board earned, as the match does, on the days after the one that raised it.
TEST_F(BonusDayJourney, AFridaysBonusStaysOnTheScoreboardOnSaturday) {
    StartOnAFriday();
    const std::string id = FillEverySlot().Id;
    ASSERT_EQ(BonusOf(id), 300);
    PassTime(Seconds((DateTime::Utc(2026, 3, 14, 12) - GameTime::Now()).TotalSeconds()));
    ShowDuel(id);
    RunFor(2s);
    EXPECT_EQ(Find("GameScreenView/board")->Get<std::string>("meterStyle"), "default") << "Saturday's is no bonus day";
    EXPECT_EQ(FindView<GameScoreboard>()->GetMyRenderedScoreboard(), RequireMyPlayer(DuelState(id)).score());
    std::string bonus = VisibleText(*Find("GameScreenView/board/bonusText"));
    std::erase(bonus, '\n');
    EXPECT_EQ(bonus, "+300") << "the full meter reads the bonus that filled it";
}

TEST_F(BonusDayJourney, AGoldenMeterWithoutGemsPaysNone) {
    SetVariant("doriz_bonus_event", 1);
    StartOnAFriday();
    const auto [id, paid] = FillEverySlot();
    EXPECT_EQ(Find("GameScreenView/board")->Get<std::string>("meterStyle"), "golden");
    EXPECT_EQ(BonusOf(id), 300);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(IsShowing("GameScreenView/goldenGem"));
    EXPECT_EQ(GoldenGemsReported(), 0);
}

// A kill a moment after the word that earns them is booked leaves the gems paid once, with the word.
TEST_F(BonusDayJourney, TheGemsOfAFilledBoardAreKeptWithTheWordThroughAKill) {
    StartOnAFriday();
    const std::string id = FillAllButTheLastSlot();
    const std::string word = GameScreen().StagedWord();
    const int gems = Gems();
    SaveASecondAgo();
    PlayTheLastWord();
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), gems + 5);
    RunFor(5s);
    EXPECT_EQ(Gems(), gems + 5) << "paid once";
    const game::MatchGameState state = DuelState(id);
    ASSERT_EQ(GetNumTurnsForPlayer(state, Player().Id()), 5);
    EXPECT_EQ(LastPlayerTurn(state)->word(), word);
    EXPECT_TRUE(DidZorbick(state, Player().Id()));
}

class BonusDayLanguageJourney : public InEachLanguage<BonusDayJourney> {};

// The banner of a filled board on a bonus day, as its gem flies to the counter and once the counter has it.
TEST_P(BonusDayLanguageJourney, TheGemOfTheBonusFliesToTheCounter) {
    StartOnAFriday();
    FillAllButTheLastSlot();
    const int gems = Gems();
    PlayTheLastWord();
    WaitFor("zorbickBanner");
    RunFor(2.5s); // half the gem's flight
    EXPECT_EQ(CounterShows(), gems);
    Look("bonus-gem-flying");
    RunFor(1.5s);
    EXPECT_EQ(CounterShows(), gems + 5);
    Look("bonus-gems-counted");
}

INSTANTIATE_TEST_SUITE_P(Languages, BonusDayLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
