/*
 * Drives the lobby's home tab as a player would and checks what it shows as features unlock,
 * offers start and end, and displays repeat. A base fixture starts the game, switches between shop
 * and home, and builds content that a flag unlocks; two fixtures derived from it add limited-time
 * offers and a player with games behind them. Content, variants and player data are set before the
 * lobby is entered, while flags, offers and the ad-free date change afterwards, with the tab live.
 * Game time moves only through the run and wait helpers, so the length of each run decides whether
 * the tab's per-second step has happened before a check.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "commands/account/FlagCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/Timestamps.h"
#include "engine/ui/TextLabel.h"
#include "monetization/offers/LTOManager.h"
#include "support/Finger.h"
#include "support/game/JourneyTest.h"
#include "ui/featurebar/LTOHUD.h"
#include "ui/lobby/home/HomeTabContent.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HomeTabJourney : public JourneyTest {
protected:
    HomeTabJourney() { KeepFeaturesOff(); }

    void EnterLobby() {
        Start();
        WaitFor("newGameButton");
        RunFor(0.1s);
    }

    // The fatal assertion here returns from this helper only; the calling test goes on, with the
    // failure recorded.
    static void ShowShop() {
        TapOn("shopTabButton");
        RunFor(0.1s);
        ASSERT_FALSE(IsShowing("newGameButton"));
    }
    static void ShowHome() {
        TapOn("homeTabButton");
        WaitFor("newGameButton");
    }
    /// Displays the home tab afresh, by way of another tab, and lets its per-second step run.
    static void ShowHomeAgain() {
        ShowShop();
        ShowHome();
        // 1.1 s is just over one period, so at least one per-second step falls inside it.
        RunFor(1.1s);
    }
    /// The content of a feature that unlocks once the flag is set.
    static std::string UnlockedBy(std::string_view feature, std::string_view flag) {
        // Doubled braces are literal ones to fmt; the two single pairs take the feature and the
        // flag. The check is strictly greater than 0, so a flag at 0 keeps the feature locked and
        // 1 unlocks it.
        return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": {{"unlock": [
            {{"requirementType": "FlagRequirement", "checkSubject": "{}", "checkType": "GreaterThan",
              "checkAmount": 0}}]}}}}}}}})",
                           feature, flag);
    }
};

// What a feature brings onto the home tab comes as the feature unlocks, while the tab shows, as the bar's tabs do: a
// pill, and the collection level with the tile.
TEST_F(HomeTabJourney, APillAndTheTileComeAsTheirFeaturesUnlockWhileTheTabShows) {
    UseContent({UnlockedBy("e_feature_race_mode", "races_open"), UnlockedBy("e_feature_cosmetics", "tiles_open")});
    EnterLobby();
    // Lets a per-second step pass first, so that the absence below is the step's result and not
    // merely its delay.
    RunFor(1.1s);
    ASSERT_FALSE(IsShowing("raceModeHudButton"));
    ASSERT_FALSE(IsShowing("collectionLevel"));
    ASSERT_FALSE(IsShowing("tileButton"));
    Run(SetFlagCommand::Create({.FlagName = "races_open", .FlagValue = 1}));
    Run(SetFlagCommand::Create({.FlagName = "tiles_open", .FlagValue = 1}));
    RunFor(1.1s);
    EXPECT_TRUE(IsShowing("raceModeHudButton"));
    EXPECT_TRUE(IsShowing("collectionLevel"));
    EXPECT_TRUE(IsShowing("tileButton"));
}

// The place beside the coins follows the features as they unlock: the tickets first, then the energy in their stead.
TEST_F(HomeTabJourney, TheCounterBesideTheCoinsFollowsItsFeaturesWhileTheTabShows) {
    UseContent({UnlockedBy("e_feature_skip_its", "tickets_open"), UnlockedBy("e_feature_energy", "energy_open")});
    EnterLobby();
    RunFor(1.1s);
    ASSERT_FALSE(IsShowing("skipItsWidget"));
    ASSERT_FALSE(IsShowing("energyWidget"));
    Run(SetFlagCommand::Create({.FlagName = "tickets_open", .FlagValue = 1}));
    // Two frames are enough here: the counter may not wait for the per-second step, as the pill
    // and the tile may.
    RunFrames(2);
    EXPECT_TRUE(IsShowing("skipItsWidget"));
    EXPECT_FALSE(IsShowing("energyWidget"));
    // The tickets' flag stays at 1, so both features are unlocked from here on and the energy has
    // to win the place.
    Run(SetFlagCommand::Create({.FlagName = "energy_open", .FlagValue = 1}));
    RunFrames(2);
    EXPECT_TRUE(IsShowing("energyWidget"));
    EXPECT_FALSE(IsShowing("skipItsWidget"));
}

// The tab makes what a feature draws on it from the feature's own layout, where its own element stood: the energy
// between the collection level and the coins, the ad-free time in the row of pills, which counts down each second.
TEST_F(HomeTabJourney, TheEnergyStandsBesideTheCoinsAndTheAdFreeTimeCountsDownUntilItEnds) {
    SetVariant("feature_energy", 1);
    EnterLobby();
    const GameObject& energy = WaitFor("energyWidget");
    // Directly before the coins among the siblings: with the energy at index 3, the coins must be
    // at 4.
    EXPECT_EQ(energy.SiblingIndex() + 1, Find("coinWidget")->SiblingIndex());
    EXPECT_EQ(energy.Get<float>("width"), 250);
    EXPECT_FALSE(IsShowing("noAdsTime"));

    *Record().mutable_ad_free_date() = ToTimestamp(GameTime::Now() + std::chrono::seconds(90 * 60 + 30));
    ShowHomeAgain();
    const GameObject& time = WaitFor("noAdsTime");
    EXPECT_EQ(time.Get<float>("y"), 14);
    // Measured again from the record, since displaying the tab has used up more than a second of
    // the 5430 s granted.
    const TimeSpan left = ToDateTime(Record().ad_free_date()) - GameTime::Now();
    EXPECT_EQ(Find("noAdsTime/noAdsTimerLabel")->GetComponent<TextLabel>()->Text(), StringUtils::FormatTime(left, 2));

    *Record().mutable_ad_free_date() = ToTimestamp(GameTime::Now() + std::chrono::seconds(2));
    // The time ends after 2 s, which leaves a further second for a step to notice it without a new
    // display.
    RunFor(3s);
    EXPECT_FALSE(IsShowing("noAdsTime")) << "hidden by the tab's per-second step";
}

class HomeTabOfferJourney : public HomeTabJourney {
protected:
    HomeTabOfferJourney() {
        // The lower displayPriority goes first: bare (0), then first (1), then second (2). Only
        // bare has no hudPath, so it can lead the running offers without having a button to show.
        UseContent({Offer("e_lto_test_home_first", 1, R"("presentation": {"hudPath": "UI/LTO/LTOHUDButton"})"),
                    Offer("e_lto_test_home_second", 2, R"("presentation": {"hudPath": "UI/LTO/LTOHUDButton"})"),
                    Offer("e_lto_test_home_bare", 0, R"("discountKey": "lto_half_off")")});
    }

    // The last argument is pasted in as raw JSON members after a comma, so it must be well formed
    // and not empty. The hour's duration outlasts the tests, which leaves EndOffer as the way an
    // offer ends.
    static std::string Offer(std::string_view name, int priority, std::string_view more) {
        return fmt::format(R"({{"entityTemplateId": "{}", "tags": ["LTO"], "components": {{"lto":
            {{"durationSeconds": 3600, "displayPriority": {}, {}}}}}}})",
                           name, priority, more);
    }

    static void StartOffer(std::string_view name) { Run(ServiceLocator::LTO->StartCommand(Etid(std::string(name)))); }
    static void EndOffer(std::string_view name) {
        Run(MarkLTOCompleteCommand::Create({.LtoEntityTemplateId = Etid(std::string(name))}));
    }

    // Hides the base's method, which is not virtual, and must run before ShownOnHome, which reads
    // the container found here.
    void EnterLobby() {
        HomeTabJourney::EnterLobby();
        _container = Find("ltoContainer");
        ASSERT_TRUE(_container);
    }

    /// The offers whose buttons the home tab holds (those of the feature bar aside), found while it is hidden too.
    std::vector<int> ShownOnHome() const {
        std::vector<int> shown;
        for (const Ref<LTOHUDButton>& button : _container->GetComponentsInChildren<LTOHUDButton>()) {
            // A non-fatal check, because the fatal kind cannot be used in a function that returns
            // a value.
            EXPECT_TRUE(button->Holder()) << "placed by the home tab";
            shown.push_back(button->OfferEtid());
        }
        return shown;
    }

    Ref<GameObject> _container;
};

TEST_F(HomeTabOfferJourney, TheFirstRunningOfferWithAButtonShowsOnTheHomeTabUntilItEnds) {
    EnterLobby();
    EXPECT_THAT(ShownOnHome(), IsEmpty());

    // No time runs between a command and its check, so the button has to change with the command
    // itself and not on a later frame.
    StartOffer("e_lto_test_home_second");
    EXPECT_THAT(ShownOnHome(), ElementsAre(Etid("e_lto_test_home_second"))) << "right after the command";
    StartOffer("e_lto_test_home_first");
    EXPECT_THAT(ShownOnHome(), ElementsAre(Etid("e_lto_test_home_first"))) << "the one that matters more takes over";
    RunFor(0.1s);
    EXPECT_TRUE(CanTouch(*Find("card", *_container)));

    EndOffer("e_lto_test_home_first");
    // The second offer was displaced, not ended, so it comes back.
    EXPECT_THAT(ShownOnHome(), ElementsAre(Etid("e_lto_test_home_second")));
    EndOffer("e_lto_test_home_second");
    EXPECT_THAT(ShownOnHome(), IsEmpty());
}

TEST_F(HomeTabOfferJourney, AnOfferWithoutAButtonOfItsOwnHidesTheOthersAndTheHiddenTabIgnoresOffers) {
    EnterLobby();
    StartOffer("e_lto_test_home_first");
    StartOffer("e_lto_test_home_bare");
    EXPECT_THAT(ShownOnHome(), IsEmpty()) << "only the first running offer is asked for a button";

    ShowShop();
    // This leaves the offer with a button first in line, yet the hidden tab must not pick it up
    // until it is displayed.
    EndOffer("e_lto_test_home_bare");
    EXPECT_THAT(ShownOnHome(), IsEmpty()) << "nothing rendered while another tab shows";
    ShowHome();
    EXPECT_THAT(ShownOnHome(), ElementsAre(Etid("e_lto_test_home_first"))) << "rendered again on display";
}

class HomeTabLadderJourney : public HomeTabJourney {
protected:
    HomeTabLadderJourney() { GivePlayer(R"({"playerStats": {"gamesPlayed": 2}})"); }

    static bool LadderShows() { return IsShowing("dailyBonusRvLadderButton"); }
    static bool PillShows() { return IsShowing("adFreeButton"); }
};

TEST_F(HomeTabLadderJourney, TheLadderButtonAndTheAdFreePillTakeTurnsPillFirst) {
    SetVariant("daily_bonus_rv_ladder", 1);
    EnterLobby();
    RunFor(1.1s);
    EXPECT_TRUE(PillShows());
    EXPECT_FALSE(LadderShows());
    // The flag holds whose turn is next: the pill's display sets it to 1, the ladder's sets it
    // back to 0.
    EXPECT_EQ(Player().GetFlag("bonus_rv_ladder_button_shown"), 1);

    ShowHomeAgain();
    EXPECT_FALSE(PillShows());
    EXPECT_TRUE(LadderShows()) << "and still after the tab's per-second step";
    EXPECT_EQ(Player().GetFlag("bonus_rv_ladder_button_shown"), 0);

    TapOn(*Find("card", WaitFor("dailyBonusRvLadderButton")));
    WaitFor("DailyBonusRvLadderDialog");
    PressBack();
    RunFor(0.5s);

    // Third display, so the pill's turn. Had closing the dialog counted as a display, the ladder
    // would stand here instead.
    ShowHomeAgain();
    EXPECT_TRUE(PillShows());
    EXPECT_FALSE(LadderShows());
}

TEST_F(HomeTabLadderJourney, WithoutTheLadderThePillAlwaysShowsAndTheTurnIsNotCounted) {
    EnterLobby();
    // Two displays cover both turns: if they still alternated, the second would bring the ladder.
    for (int display = 0; display < 2; ++display) {
        EXPECT_TRUE(PillShows()) << display;
        EXPECT_FALSE(LadderShows()) << display;
        ShowHomeAgain();
    }
    // The default of -1 tells a flag that was never written from one stored as 0.
    EXPECT_EQ(Player().GetFlag("bonus_rv_ladder_button_shown", -1), -1);
}

} // namespace
} // namespace glimmer::test
