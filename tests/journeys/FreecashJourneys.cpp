/*
 * Follows the Freecash sign-up from the shop, the lobby's pill and a match, and checks that its
 * reward comes only after the partner's confirmation, and once. The desktop's placeholder form
 * plays the partner: accepting it confirms, while declining or going back leaves the offer open.
 * Progress is read from the flag freecash_status: -1 stands for unset, 1 for confirmed with the
 * reward still due, 2 for paid. The tests go through StartAndListen, look at the open page, then
 * answer it, and several restart or kill the game to see what the saved record kept.
 */
#include "base/GameTime.h"
#include "base/SoundManager.h"
#include "content/KnownETs.h"
#include "game/ZorbickGameManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/PartnerSignUp.h"
#include "platform/UrlOpener.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/Swipes.h"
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
// The fixture does not set this amount; it has to match what the game pays. The texts "×50" and
// "Get 50 Gems!" in the tests spell out the same number and must change with it.
constexpr int Reward = 50;

class FreecashJourney : public JourneyTest {
protected:
    FreecashJourney() {
        KeepFeaturesOff({"freecash"});
        SetVariant("freecash", 1);
        // The daily boards' pill would take the partner's place on the home tab.
        UseContent({R"({"entityTemplateId": "e_feature_daily_leaderboards", "components": {"feature": {"requirements":
            {"unlock": [{"requirementType": "Unachieveable"}]}}}})"});
        // Puts 100 under the id of KnownETs::Coins, the same entry that Gems() reads back, so a
        // paid reward shows as 150.
        GivePlayer(fmt::format(
            R"({{"playerStats": {{"gamesPlayed": 3}}, "flags": {{"has_seen_quibbo_new_feature": 1}}, "wallet": {{"{}": {}}}}})",
            KnownETs::Coins, StartingGems));
    }

    // The count of opened links begins only after the start, so links opened during start-up are
    // not in it.
    void StartAndListen() {
        Start();
        UrlOpener::Opened.Subscribe(ServiceLocator::Sound.Get(), [this](const std::string&) { ++_browsed; });
    }

    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    // The fallback of -1 tells a flag that was never set from any stage of the sign-up.
    static int Status() { return Player().GetFlag("freecash_status", -1); }
    // Refers to the running record rather than a copy, so a later call also sees pages opened
    // since.
    static const Recording<std::string>& PartnerPages() { return StandIn<DesktopPartnerSignUpPage>().Opened; }

    /// The partner's page, with everything that it is told.
    std::string Expected(std::string_view source) {
        // For a player with id 7 this is "98:7", sent both as click_id and as account_id.
        const std::string account = fmt::format("98:{}", Player().Id());
        // Stops right after "gaid=", whose value the test cannot foretell; callers therefore
        // compare with StartsWith.
        return fmt::format("{}/Partner/link-account?utm_source=quillfen&utm_medium=offer&utm_campaign=glimmerhop_dev"
                           "&click_id={}&sub1=development&sub2={}&sub3=nonincent&account_id={}&gaid=",
                           Backend().Url(), account, source, account);
    }

    /// The partner's page stands open, and says what a phone would show there; the tap on Sign Up has changed nothing.
    void SeeThePartnersPage() {
        WaitFor("PlaceholderForm/acceptButton");
        EXPECT_THAT(VisibleText(), HasSubstr("On a phone, Freecash's sign-up page would open here"));
        // Five seconds give a payment made too early, on the tap instead of the confirmation, time
        // to show itself.
        RunFor(5s);
        EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
        EXPECT_EQ(Gems(), StartingGems);
        EXPECT_EQ(Status(), -1);
        EXPECT_EQ(_browsed, 0) << "the desktop has no partner to send the player to";
    }

    /// The partner confirms the sign-up, and the reward follows at once.
    void SignUpWithThePartner() {
        // Needs the partner's page open and the wallet still at its starting amount. The gems and
        // the flag are checked before the celebration is closed, so the payment cannot hang on the
        // tap on its button.
        TapOn("PlaceholderForm/acceptButton");
        WaitFor("SingleRewardCelebrationDialog/okButton");
        EXPECT_EQ(Gems(), StartingGems + Reward);
        EXPECT_EQ(Status(), 2);
        EXPECT_THAT(VisibleText(), HasSubstr("Thanks for signing up with Freecash!"));
        TapOn("SingleRewardCelebrationDialog/okButton");
        RunFor(1s);
    }

    /// The partner's entry, which the shop lists after the running offers and the gem packs.
    static GameObject& ShopEntry() {
        // Scrolls the entry into view first, since the search below skips inactive views. The
        // returned object is not needed: callers want the whole entry, not just its button.
        static_cast<void>(SwipeToInTheShop("ShopFreecashView/signUpButton"));
        for (const Ref<ShopItemViewBase>& view : Scene::Root().GetComponentsInChildren<ShopItemViewBase>()) {
            if (view->ActiveInHierarchy() && view->Item().ShopItem.item_id() == "freecash_sign_up") {
                return *view;
            }
        }
        // The return type is a reference and cannot stand for "none", so a missing entry ends the
        // test with an exception.
        throw std::runtime_error("no partner entry in the shop");
    }

    int _browsed = 0;
};

TEST_F(FreecashJourney, TheShopsSignUpPaysItsRewardOnceThePartnerConfirmsItAndNeverAgain) {
    StartAndListen();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    TapOn("shopTabButton");
    RunFor(1s);
    EXPECT_THAT(VisibleText(ShopEntry()), HasSubstr("×50"));
    TapOn(*Find("signUpButton", ShopEntry()));
    SeeThePartnersPage();
    // Asserted, because the next lines read the first element.
    ASSERT_EQ(PartnerPages().size(), 1);
    EXPECT_THAT(PartnerPages()[0], testing::StartsWith(Expected("shop")));
    // Adds what Expected leaves open: gaid and asid must both be there and not empty.
    EXPECT_THAT(PartnerPages()[0], testing::MatchesRegex(".*&gaid=[^&]+&asid=[^&]+$"));
    // Matches exactly one event, so a sign-up reported twice would fail too.
    EXPECT_THAT(_stats.Of(StatsAction::freecash_sign_up), ElementsAre(StatsProperties{{StatsProp::source, "shop"}}));
    SignUpWithThePartner();
    EXPECT_EQ(Player().GetFlag("freecash_fromshop", -1), 1);

    // Given, the reward leaves the shop; a sign-up that the partner confirms anyway leaves the reward given.
    EXPECT_FALSE(IsShowing("ShopFreecashView"));
    // With the shop's entry gone, the flow is started directly. Its task is kept so that the test
    // can confirm the page first and then wait for the flow to end; awaiting it before the tap
    // would wait for an answer that nobody gives.
    const Task<> again = FreecashSignUpFlow("lobby_pill");
    TapOn("PlaceholderForm/acceptButton");
    Await(again);
    EXPECT_EQ(PartnerPages().size(), 2);
    // The flag already stood at 2, so the second confirmation opens a page but pays nothing: the
    // gems stay at 150, not 200.
    EXPECT_EQ(Status(), 2);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    Relaunch();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_EQ(Gems(), StartingGems + Reward);
}

// The partner confirms a sign-up once: its reward, shown as it is paid, outlives a crash a moment later.
TEST_F(FreecashJourney, ARewardPaidAMomentBeforeACrashStaysPaid) {
    StartAndListen();
    TapOn("freecashPill");
    TapOn("FreecashSignUpDialog/signUpButton");
    WaitFor("PlaceholderForm/acceptButton");
    // Comes before the tap that pays, so a save made here cannot hold the reward; after the crash,
    // 150 gems must come from a later save.
    SaveASecondAgo();
    TapOn("PlaceholderForm/acceptButton");
    WaitFor("SingleRewardCelebrationDialog/okButton");
    ASSERT_EQ(Gems(), StartingGems + Reward);
    // The celebration is still open here: the reward must already be kept before the player closes
    // it.
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), StartingGems + Reward);
    EXPECT_EQ(Status(), 2);
}

TEST_F(FreecashJourney, TheLobbyPillsSignUpGivesTheDialogsRewardAndThenGoes) {
    StartAndListen();
    TapOn("freecashPill");
    WaitFor("FreecashSignUpDialog");
    EXPECT_THAT(VisibleText(), HasSubstr("Get 50 Gems!"));
    TapOn("FreecashSignUpDialog/signUpButton");
    SeeThePartnersPage();
    ASSERT_EQ(PartnerPages().size(), 1);
    EXPECT_THAT(PartnerPages()[0], testing::StartsWith(Expected("lobby_pill")));
    SignUpWithThePartner();
    // Only a sign-up from the shop sets this flag to 1; from the pill it stays unset.
    EXPECT_EQ(Player().GetFlag("freecash_fromshop", -1), -1);
    EXPECT_FALSE(IsShowing("FreecashSignUpDialog"));
    EXPECT_FALSE(IsShowing("freecashPill"));
}

// The back key leaves the partner's page as a phone's browser does: unsigned, and with nothing under it touched.
TEST_F(FreecashJourney, TheBackKeyLeavesThePartnersPageWithoutASignUp) {
    StartAndListen();
    TapOn("freecashPill");
    TapOn("FreecashSignUpDialog/signUpButton");
    SeeThePartnersPage();
    PressBack();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("PlaceholderForm"));
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_EQ(Gems(), StartingGems);
    EXPECT_EQ(Status(), -1);
    EXPECT_TRUE(IsShowing("LobbyScreenView"));
    EXPECT_TRUE(IsShowing("freecashPill")) << "the offer stands";
}

TEST_F(FreecashJourney, ASignUpThatThePartnerNeverConfirmedIsNotPaidThenOrAtTheNextStart) {
    StartAndListen();
    WrapErrors(ServiceLocator::ZorbickGameManager->BeginPlayMatch(StartBotDuel(), "lobby"));
    WaitFor("FreecashSignUpDialog/signUpButton");
    EXPECT_TRUE(GameScreenView::Active());
    TapOn("FreecashSignUpDialog/signUpButton");
    SeeThePartnersPage();
    // Looks at the latest page, whose source must name the match and not the lobby.
    EXPECT_THAT(PartnerPages().back(), testing::StartsWith(Expected("match")));
    TapOn("PlaceholderForm/declineButton");
    RunFor(3s);
    EXPECT_FALSE(IsShowing("FreecashSignUpDialog"));
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));

    // Left with the page still open: the next start pays nothing, and the offer stands.
    WrapErrors(FreecashSignUpFlow("lobby_pill"));
    WaitFor("PlaceholderForm/acceptButton");
    Relaunch();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_EQ(Gems(), StartingGems);
    EXPECT_EQ(Status(), -1);
    WaitFor("freecashPill");
}

TEST_F(FreecashJourney, AConfirmedSignUpWhoseRewardARunDidNotReachIsPaidAtTheNextStartOnce) {
    // Starts from the stage between confirmation and payment. The 100 gems from the constructor
    // remain, so the payment at start-up brings 150.
    GivePlayer(R"({"flags": {"freecash_status": 1}})");
    StartAndListen();
    WaitFor("SingleRewardCelebrationDialog/okButton");
    EXPECT_EQ(Gems(), StartingGems + Reward);
    EXPECT_EQ(Status(), 2);
    TapOn("SingleRewardCelebrationDialog/okButton");
    // The flag is now 2, so this second start must neither celebrate nor pay again.
    Relaunch();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("SingleRewardCelebrationDialog"));
    EXPECT_FALSE(IsShowing("freecashPill"));
    EXPECT_EQ(Gems(), StartingGems + Reward);
}

} // namespace
} // namespace glimmer::test
