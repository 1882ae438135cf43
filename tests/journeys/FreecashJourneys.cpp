#include "base/GameTime.h"
#include "base/SoundManager.h"
#include "content/KnownETs.h"
#include "game/ZorbickGameManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/UrlOpener.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "ui/freecash/Freecash.h"
#include "ui/game/GameScreenView.h"
#include "ui/shop/ShopItemViews.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int StartingGems = 100;
constexpr int Reward = 50;

class FreecashJourney : public JourneyTest {
protected:
    FreecashJourney() {
        KeepFeaturesOff({"freecash"});
        SetVariant("freecash", 1);
        // The daily boards' pill would take the partner's place on the home tab.
        UseContent({R"({"entityTemplateId": "e_feature_daily_leaderboards", "components": {"feature": {"requirements":
            {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
        GivePlayer(fmt::format(
            R"({{"playerStats": {{"gamesPlayed": 3}}, "flags": {{"has_seen_quibbo_new_feature": 1}}, "wallet": {{"{}": {}}}}})",
            KnownETs::Coins, StartingGems));
    }

    void StartAndListen() {
        Start();
        UrlOpener::Opened.Subscribe(ServiceLocator::Sound.Get(),
                                    [this](const std::string& url) { _opened.push_back(url); });
    }

    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static int Status() { return Player().GetFlag("freecash_status", -1); }

    /// The partner's page, with everything that it is told.
    std::string Expected(std::string_view source) {
        const std::string account = fmt::format("98:{}", Player().Id());
        return fmt::format("{}/Partner/link-account?utm_source=quillfen&utm_medium=offer&utm_campaign=glimmerhop_dev"
                           "&click_id={}&sub1=development&sub2={}&sub3=nonincent&account_id={}&gaid=",
                           Backend().Url(), account, source, account);
    }

    /// The page opens in the browser, which here hands the link over; the reward follows 2 s later.
    void ReturnFromThePartner() {
        WaitFor("SingleRewardCelebrationDialog/okButton");
        EXPECT_EQ(Gems(), StartingGems + Reward);
        EXPECT_EQ(Status(), 2);
        EXPECT_THAT(VisibleText(), HasSubstr("Thanks for signing up with Freecash!"));
        TapOn("SingleRewardCelebrationDialog/okButton");
        RunFor(1s);
        TapOn("HandOffDialog/closeButton");
    }

    static GameObject& ShopEntry() {
        for (const Ref<ShopItemViewBase>& view : Scene::Root().GetComponentsInChildren<ShopItemViewBase>()) {
            if (view->ActiveInHierarchy() && view->Item().ShopItem.item_id() == "freecash_sign_up") {
                return *view;
            }
        }
        throw std::runtime_error("no partner entry in the shop");
    }

    std::vector<std::string> _opened;
};

TEST_F(FreecashJourney, TheShopsSignUpPaysItsRewardOnceAndNeverAgain) {
    StartAndListen();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("shopTabButton");
    RunFor(1s);
    EXPECT_THAT(VisibleText(ShopEntry()), HasSubstr("x50"));
    TapOn(*Find("signUpButton", ShopEntry()));
    WaitFor("HandOffDialog");
    ASSERT_EQ(_opened.size(), 1);
    EXPECT_THAT(_opened[0], testing::StartsWith(Expected("shop")));
    EXPECT_THAT(_opened[0], testing::MatchesRegex(".*&gaid=[^&]+&asid=[^&]+$"));
    EXPECT_EQ(Status(), 1);
    EXPECT_EQ(Player().GetFlag("freecash_fromshop", -1), 1);
    EXPECT_THAT(_stats.Of(StatsAction::freecash_sign_up), ElementsAre(StatsProperties{{StatsProp::source, "shop"}}));
    ReturnFromThePartner();

    // Given, the reward leaves the shop; a sign-up that starts anyway opens the page, and the reward stays given.
    EXPECT_FALSE(IsShowing("ShopFreecashView"));
    Await(FreecashSignUpFlow("lobby_pill"));
    TapOn("HandOffDialog/closeButton");
    EXPECT_EQ(_opened.size(), 2);
    EXPECT_EQ(Status(), 2);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    Relaunch();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_EQ(Gems(), StartingGems + Reward);
}

TEST_F(FreecashJourney, TheLobbyPillsSignUpGivesTheDialogsRewardAndThenGoes) {
    StartAndListen();
    TapOn("freecashPill");
    WaitFor("FreecashSignUpDialog");
    EXPECT_THAT(VisibleText(), HasSubstr("Get 50 Gems!"));
    TapOn("FreecashSignUpDialog/signUpButton");
    WaitFor("HandOffDialog");
    ASSERT_EQ(_opened.size(), 1);
    EXPECT_THAT(_opened[0], testing::StartsWith(Expected("lobby_pill")));
    EXPECT_EQ(Player().GetFlag("freecash_fromshop", -1), -1);
    ReturnFromThePartner();
    EXPECT_FALSE(IsShowing("FreecashSignUpDialog"));
    EXPECT_FALSE(IsShowing("freecashPill"));
}

TEST_F(FreecashJourney, AMatchOffersTheSignUpAsItStartsAndAPendingOneIsPaidAtTheNextStart) {
    StartAndListen();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayMatch(StartBotDuel(), "lobby"));
    WaitFor("FreecashSignUpDialog/signUpButton");
    EXPECT_TRUE(GameScreenView::Active());
    TapOn("FreecashSignUpDialog/signUpButton");
    WaitFor("HandOffDialog");
    ASSERT_EQ(_opened.size(), 1);
    EXPECT_THAT(_opened[0], testing::StartsWith(Expected("match")));
    EXPECT_EQ(Status(), 1);

    // Gone before the check: the next start pays it before the lobby shows, and only once.
    Relaunch();
    WaitFor("SingleRewardCelebrationDialog/okButton");
    EXPECT_EQ(Gems(), StartingGems + Reward);
    TapOn("SingleRewardCelebrationDialog/okButton");
    Relaunch();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_EQ(Gems(), StartingGems + Reward);
    EXPECT_EQ(Status(), 2);
}

} // namespace
} // namespace glimmer::test
