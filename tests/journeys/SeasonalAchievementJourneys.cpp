#include "base/GameTime.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "game/achievements/AchievementsManager.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "support/Finger.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer::test {
namespace {

constexpr int Winter = 611001;

class SeasonalAchievementJourney : public JourneyTest {
protected:
    SeasonalAchievementJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        // Months away end league seasons, whose results would be offered in the lobby.
        UseContent({FeatureGate("e_feature_leagues", false)});
    }

    void RelaunchOn(DateTime utc) { Relaunch(Seconds((utc - GameTime::Now()).TotalSeconds())); }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static const game::AchievementState& Progress() { return AchievementsManager::GetAchievementState(Winter); }

    /// Words that cover snowflake squares, as the game reports them.
    static void CatchSnowflakes(int count) {
        for (int flake = 0; flake < count; ++flake) {
            Await(ServiceLocator::Achievements->TryScore(
                game::SubmitTurn, std::vector{AchievementScoreValue{game::SeasonalTilePlaced, 1}}));
        }
    }

    /// Taps the season's card in the lobby's carousel and opens the chest that is ready: its look and what it paid.
    std::pair<std::string, int> OpenChestInCarousel() {
        const int before = Gems();
        TapOn("SeasonalCarouselItem");
        WaitFor("ChestOverlayDialog");
        const std::string look = Find("ChestOverlayDialog/chestSwitch")->GetComponent<StateSwitch>()->State();
        EXPECT_TRUE(RunUntil([] {
            if (IsShowing("ChestOverlayDialog/openButton")) {
                TapOn("ChestOverlayDialog/openButton");
            } else if (IsShowing("ChestOverlayDialog/tapToContinueButton")) {
                TapOn("ChestOverlayDialog/tapToContinueButton");
            } else if (IsShowing("ChestOverlayDialog/collectButton")) {
                TapOn("ChestOverlayDialog/collectButton");
            }
            RunFor(0.5s);
            return !IsShowing("ChestOverlayDialog");
        }));
        return {look, Gems() - before};
    }
};

TEST_F(SeasonalAchievementJourney, LastDecembersSeasonRunsInJanuaryOpensItsThreeChestsInTurnAndThenIsOver) {
    SetVariant("carousel", 1);
    Start();
    RelaunchOn(DateTime::Utc(2027, 1, 5, 12));
    // Months away outlast the session, which the game renews.
    EXPECT_TRUE(TookError("A session token for active account 1 was not found or was expired"));

    // Started through last year's occurrence, and announced once.
    const auto& active = Record().seasonal_achievement_state().active_state();
    EXPECT_EQ(std::pair(active.etid(), active.start_date_year()), std::pair(Winter, 2026));
    WaitFor("SeasonalStartingDialog");
    TapOn("SeasonalStartingDialog/closeButton");
    Relaunch(60s);
    RunFor(3s);
    EXPECT_FALSE(IsShowing("SeasonalStartingDialog"));
    EXPECT_EQ(Player().GetFlag("e_seasonal_winter_year"), 2026);

    // Three, five and seven snowflakes open wood, silver and gold, each paying its own gems.
    std::vector<std::pair<std::string, int>> opened;
    for (const int flakes : {3, 5, 7}) {
        CatchSnowflakes(flakes);
        ASSERT_TRUE(ServiceLocator::Achievements->IsAchievementTierClaimable(*Player().GetEntityTemplateById(Winter)));
        opened.push_back(OpenChestInCarousel());
        EXPECT_EQ(Progress().score(), 0);
    }
    EXPECT_THAT(opened, testing::ElementsAre(testing::Pair("wood", 10), testing::Pair("silver", 25),
                                             testing::Pair("gold", 60)));
    EXPECT_EQ(Progress().tier_index(), 3);
    EXPECT_FALSE(ServiceLocator::SeasonalAchievements->IsActive());
    std::vector<std::pair<std::string, std::string>> claims;
    for (const StatsProperties& properties : _stats.Of(StatsAction::achievements_claim)) {
        claims.emplace_back(GetAnalyticsValueString(properties.at(StatsProp::entity_template_name)),
                            GetAnalyticsValueString(properties.at(StatsProp::achievement_milestone)));
    }
    EXPECT_THAT(claims,
                testing::ElementsAre(testing::Pair("e_seasonal_winter", "0"), testing::Pair("e_seasonal_winter", "1"),
                                     testing::Pair("e_seasonal_winter", "2")));

    // After 19 January the season is over: the card has gone and snowflakes count for nothing.
    RelaunchOn(DateTime::Utc(2027, 1, 19, 12));
    RunFor(2s);
    EXPECT_FALSE(ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement(false, true));
    EXPECT_FALSE(IsShowing("SeasonalCarouselItem"));
    const int gems = Gems();
    CatchSnowflakes(3);
    EXPECT_EQ(Progress().score(), 0);
    EXPECT_EQ(Gems(), gems);
    // The day's goals and tasks may have something to claim; the season has not.
    EXPECT_FALSE(ServiceLocator::Achievements->IsAchievementTierClaimable(*Player().GetEntityTemplateById(Winter)));
}

// A game left open into the first day of a season starts it as a start that day would, with its card in the lobby.
TEST_F(SeasonalAchievementJourney, AGameLeftOpenIntoTheSeasonsFirstDayStartsIt) {
    SetVariant("carousel", 1);
    Start();
    RelaunchOn(DateTime::Utc(2026, 12, 19, 20));
    EXPECT_TRUE(TookError("A session token for active account 1 was not found or was expired"));
    RunFor(3s);
    ASSERT_FALSE(ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement());

    PassTime(Seconds((DateTime::Utc(2026, 12, 20, 0, 5) - GameTime::Now()).TotalSeconds()));
    RunFor(31s);
    const auto& active = Record().seasonal_achievement_state().active_state();
    EXPECT_EQ(std::pair(active.etid(), active.start_date_year()), std::pair(Winter, 2026));
    ASSERT_TRUE(ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement());
    CatchSnowflakes(3);
    EXPECT_EQ(Progress().score(), 3) << "the season scores at once, not at the next start";
    EXPECT_TRUE(RunUntil([] { return IsShowing("SeasonalCarouselItem"); }, 5s)) << "its card is in the lobby";
}

// The season's card in the lobby's carousel follows a chest opened elsewhere while it shows, as in the achievements
// dialog over the lobby: it offers the chest no more, and a tap on it opens nothing and pays nothing.
TEST_F(SeasonalAchievementJourney, TheCarouselsCardFollowsAChestOpenedElsewhereWhileItShows) {
    SetVariant("carousel", 1);
    Start();
    RelaunchOn(DateTime::Utc(2027, 1, 5, 12));
    EXPECT_TRUE(TookError("A session token for active account 1 was not found or was expired"));
    WaitFor("SeasonalStartingDialog");
    TapOn("SeasonalStartingDialog/closeButton");
    CatchSnowflakes(3);
    ASSERT_TRUE(RunUntil([] { return FindView<LobbyCarouselView>() != nullptr; }, 5s));
    FindView<LobbyCarouselView>()->ToggleAutoScroll(false);
    FindView<LobbyCarouselView>()->ScrollToItemType(CarouselItemType::SeasonalAchievement);
    RunFor(1s);
    const Ref<GameObject> card = Find("SeasonalCarouselItem");
    ASSERT_TRUE(card);
    const Ref<SeasonalAchievementUI> widget = card->GetComponentInChildren<SeasonalAchievementUI>();
    ASSERT_TRUE(widget && widget->ClaimableRewardInfo()) << "the wood chest is ready";

    const int before = Gems();
    ASSERT_TRUE(Await(ServiceLocator::Achievements->ClaimAchievementTierRewards(Winter)));
    const int paid = Gems() - before;
    ASSERT_GT(paid, 0);
    RunFor(0.5s);
    EXPECT_FALSE(widget->ClaimableRewardInfo()) << "no chest is offered that is open";

    TapOn("SeasonalCarouselItem");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("ChestOverlayDialog"));
    EXPECT_EQ(Gems(), before + paid);
    EXPECT_EQ(Progress().tier_index(), 1);
}

// While a season runs, its snowflakes lie on the board: on three slots, or on all five under variant 2.
TEST_F(SeasonalAchievementJourney, SnowflakesLieOnTheBoardOnlyWhileTheSeasonRuns) {
    Start();
    RelaunchOn(DateTime::Utc(2027, 1, 5, 12));
    EXPECT_TRUE(TookError("A session token for active account 1 was not found or was expired"));
    for (const auto& [variant, flakes] : {std::pair{0, 3u}, {2, 5u}}) {
        SCOPED_TRACE(variant);
        SetVariant("seasonal_achievements", variant);
        Relaunch(60s);
        ShowNewBotDuel();
        ASSERT_TRUE(WaitForOpenTurn());
        EXPECT_EQ(FindAll("mySide/collectable").size(), flakes);
    }
    RelaunchOn(DateTime::Utc(2027, 1, 20));
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
    EXPECT_THAT(FindAll("mySide/collectable"), testing::IsEmpty());
}

} // namespace
} // namespace glimmer::test
