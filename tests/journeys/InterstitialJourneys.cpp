#include "support/game/JourneyTest.h"

#include "base/Environment.h"
#include "base/GameTime.h"
#include "base/services/RateAppManager.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "commands/offers/OfferCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/prompts/PromptGates.h"
#include "monetization/xpromo/XPromoManager.h"
#include "platform/PushMessaging.h"
#include "platform/StandIn.h"
#include "platform/StoreReview.h"
#include "platform/UrlOpener.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/store/DesktopStore.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"
#include "support/game/GameScreen.h"
#include "support/game/Quibbo.h"
#include "support/game/Rewards.h"
#include "support/game/Videos.h"
#include "ui/dialogs/RateAppSoftPromptDialog.h"
#include "ui/dialogs/prompts/PushNotificationPromptDialog.h"
#include "ui/framework/AdBreakLoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/interstitials/W2EPromptDialog.h"
#include "ui/offers/ProgressiveIAPDialog.h"
#include "ui/prompts/PromptPurchase.h"
#include "ui/subscriptions/VipAdInterstitialDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using Planner = InterstitialPlanner;

/// A phone whose player declines notifications when the system asks, until `Allows`. Install it once the game has
/// launched.
struct AskingPhone final : PushMessaging {
    void SetTokenRegistrationOnInit(bool) override {}
    Task<std::string> GetToken() override { return CompletedTask(_token); }
    Task<> RequestPermission() override {
        if (Allows) {
            _token = "allowed";
            TokenReceived.Raise(_token);
        }
        return CompletedTask();
    }

    bool Allows = false;

    Task<> Subscribe(std::string) override { return CompletedTask(); }
    Task<> Unsubscribe(std::string) override { return CompletedTask(); }

private:
    std::string _token;
};

class Interstitials : public JourneyTest {
protected:
    static constexpr auto PastTheFirstGames =
        R"({"playerStats": {"gamesPlayed": 12}, "flags": {"has_seen_quibbo_new_feature": 1}})";

    Interstitials() {
        KeepFeaturesOff();
        AllowInterstitials();
    }
    ~Interstitials() override { PushMessaging::Installed = nullptr; }

    /// Starts with the store loaded and the first half minute of play behind, after which the prompts may come.
    void StartPlaying(bool declinesNotifications = false) {
        Launch();
        if (declinesNotifications) {
            PushMessaging::Installed.Emplace<AskingPhone>();
        }
        WaitUntilLoaded();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        RunFor(31s);
    }

    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static void SetGems(int gems) {
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::PremiumCurrency, .Amount = gems - Gems(), .Source = "test"}));
    }

    /// Keeps the ads away, so that the offers after them can be seen.
    static void MakeAdFree() {
        *Record().mutable_ad_free_date() = ToTimestamp(GameTime::Now() + std::chrono::hours(24 * 30));
    }

    static void UseRealAds() {
        UseTheMediationsAds();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsInterstitialReady(); }));
    }

    static const game::ForcedPresentationState* Presentation(int etid) {
        return FindOrNull(Record().forced_presentations(), etid);
    }
    static bool WasShown(int etid) {
        const game::ForcedPresentationState* const state = Presentation(etid);
        return state && state->has_last_forced_interstitial();
    }

    /// What the planner chose, by template name, in the order of its choices.
    std::vector<std::string> PlannerChoices() {
        std::vector<std::string> names;
        for (const StatsProperties& properties : _stats.Of(StatsAction::interstitial_planner_prompt)) {
            names.push_back(GetAnalyticsValueString(properties.at(StatsProp::interstitial_planner_type)));
        }
        return names;
    }

    /// Leaves the lobby for a duel and comes back, which has the lobby ask the planner.
    static void ReturnToLobby() {
        ShowNewBotDuel();
        PressBack();
        WaitFor("newGameButton");
    }

    /// Plays one turn of the duel on show; whatever the planner chooses then is on screen, or nothing is.
    static void PlayATurn() {
        ASSERT_TRUE(WaitForOpenTurn());
        PlayTurnByTaps();
        ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle() || ServiceLocator::UI->IsDialogOpen(); }));
        RunFor(1s);
    }
};

TEST_F(Interstitials, AfterATurnTheRulesTableDecidesWithinItsCoolDown) {
    GivePlayer(PastTheFirstGames);
    UseContent({FeatureGate("e_feature_lto", false), FeatureGate("e_feature_turns_progress_chest", false)});
    StartPlaying();
    MakeAdFree();
    SetGems(20);
    ShowNewBotDuel();

    // No ad, no offer running, and at 20 gems the low-gems rule fails: nothing follows the turn.
    PlayATurn();
    EXPECT_THAT(PlannerChoices(), testing::IsEmpty());
    EXPECT_FALSE(IsShowing("StarterBundlePromptDialog"));

    // At 19 it passes: the starter bundle comes first, and its showing counts in the low-gems window.
    SetGems(19);
    PlayATurn();
    WaitFor("StarterBundlePromptDialog");
    EXPECT_TRUE(WasShown(KnownETs::FeatureStarterBundlePrompt));
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 1);
    RunFor(2s);
    TapOn("StarterBundlePromptDialog/closeButton");
    RunFor(1s);
    // Its answer is the dialog's own, which its pacing does not count.
    EXPECT_EQ(Presentation(KnownETs::FeatureStarterBundlePrompt)->reject_streak(), 0);

    // For 45 s after a prompt began, nothing follows a turn, due or not.
    PlayATurn();
    EXPECT_FALSE(IsShowing("LowGemsDialog"));
    EXPECT_EQ(PlannerChoices().size(), 1u);

    // Then the next in the table: the starter bundle waits for its own pacing, so the low-gems bundle comes.
    Jump(45s);
    PlayATurn();
    WaitFor("LowGemsDialog");
    EXPECT_EQ(PlannerChoices(),
              (std::vector<std::string>{"e_feature_starter_bundle_prompt", "e_feature_low_gems_offer_prompt"}));
    const StatsProperties& lowGems = _stats.Of(StatsAction::interstitial_planner_prompt).at(1);
    EXPECT_EQ(GetAnalyticsValueString(lowGems.at(StatsProp::interstitial_planner_context)), "lobby_auto_pop");
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 2);
    EXPECT_EQ(Gems(), 19);
}

TEST_F(Interstitials, WithTheInterruptOnTheAdAfterATurnComesThreeSecondsLater) {
    GivePlayer(PastTheFirstGames);
    SetVariant("itt_interrupt", 1);
    StartPlaying();
    ShowNewBotDuel();
    PlayTurnByTaps();

    WaitFor("AdInterruptDialog");
    EXPECT_TRUE(WasShown(KnownETs::FeatureIttInterrupt));
    EXPECT_FALSE(WasShown(KnownETs::InterstitialAdEtid));
    RunFor(2.7s);
    EXPECT_TRUE(IsShowing("AdInterruptDialog"));
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    // The countdown ends: not skipped, the interrupt counts as declined and the ad follows.
    RunFor(0.5s);
    WaitFor("ConfirmDialog");
    EXPECT_FALSE(IsShowing("AdInterruptDialog"));
    EXPECT_EQ(Presentation(KnownETs::FeatureIttInterrupt)->reject_streak(), 1);
    EXPECT_TRUE(WasShown(KnownETs::InterstitialAdEtid));
    TapOn("ConfirmDialog/confirmButton");
    RunFor(1s);

    EXPECT_EQ(PlannerChoices(), (std::vector<std::string>{"e_feature_itt_interrupt", "e_interstitial_ad"}));
    EXPECT_EQ(_stats.Of(StatsAction::interstitial_impression).size(), 1u);
    EXPECT_EQ(Record().player_history().forced_interstitials_seen(), 1);
}

TEST_F(Interstitials, AnAdThatFailsToShowEndsTheFlowAndGivesTheGameBack) {
    GivePlayer(PastTheFirstGames);
    StartPlaying();
    UseRealAds();
    StandIn<DesktopAdMediation>().DisplayError = AdErrorInfo{.Code = 7, .Message = "no fill"};
    const InterstitialChoice ad = Planner::GetForcedAdPrompt("daily_challenge_play_next");
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->EntityTemplateId, KnownETs::InterstitialAdEtid);

    EXPECT_FALSE(Await(Planner::Display(*ad, true)));
    EXPECT_TRUE(TookError("Failed to display interstitial ad"));
    EXPECT_TRUE(TookError("Failed displaying ad"));
    const auto& failures = _stats.Of(StatsAction::interstitial_impression_failed);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(GetAnalyticsValueString(failures.at(0).at(StatsProp::error)), "failed_to_start");
    EXPECT_TRUE(_stats.Of(StatsAction::interstitial_impression).empty());
    EXPECT_FALSE(Audio::IsMuted());
    EXPECT_FALSE(Trace::IsBeginningAd());
    EXPECT_FALSE(LoadingScreen::Instance);
    EXPECT_TRUE(WasShown(KnownETs::InterstitialAdEtid));
}

// The gem that an ad pays under its experiment is saved as it is paid, before it flies to the counter: a crash a
// moment later keeps it, once.
TEST_F(Interstitials, TheGemAnAdPaysOutlivesACrashAMomentAfterIt) {
    GivePlayer(PastTheFirstGames);
    SetVariant("itt_interrupt_reward", 1);
    StartPlaying();
    const int before = Gems();
    const InterstitialChoice ad = Planner::GetForcedAdPrompt("daily_challenge_play_next");
    ASSERT_TRUE(ad);
    WrapErrors(Planner::Display(*ad, true));
    WaitFor("ConfirmDialog");
    SaveASecondAgo();
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([&] { return Gems() == before + 1; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), before + 1);
}

TEST_F(Interstitials, TheAdBreakStaysItsSecondsThenPaysTwoCoinsWithARisingText) {
    Start();
    const int coins = Gems();
    const Task<> shown = AdBreakLoadingScreen::Display();
    RunFor(3.4s);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_TRUE(IsShowing("AdBreakLoadingScreen"));
    RunFor(0.2s);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_EQ(Gems(), coins);

    const Task<> hidden = LoadingScreen::Hide();
    EXPECT_TRUE(RunUntil([] { return IsShowing("ResourceFlyup"); }));
    EXPECT_EQ(Gems(), coins + AdBreakLoadingScreen::Coins);
    EXPECT_FALSE(IsShowing("AdBreakLoadingScreen/group"));
    Await(hidden);
    EXPECT_FALSE(IsShowing("AdBreakLoadingScreen"));

    // Over an ordinary overlay it only renews the texts, and the hiding pays nothing.
    const LoadingOverlay overlay;
    Await(overlay.Shown());
    Await(AdBreakLoadingScreen::Display());
    EXPECT_FALSE(IsShowing("AdBreakLoadingScreen"));
    Await(LoadingScreen::Hide());
    EXPECT_EQ(Gems(), coins + AdBreakLoadingScreen::Coins);

    // What a break pays is saved as it is paid: a crash a moment later keeps it.
    Await(AdBreakLoadingScreen::Display());
    SaveASecondAgo();
    WrapErrors(LoadingScreen::Hide());
    ASSERT_TRUE(RunUntil([&] { return Gems() == coins + 2 * AdBreakLoadingScreen::Coins; }));
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Gems(), coins + 2 * AdBreakLoadingScreen::Coins);
}

TEST_F(Interstitials, FourStarsOrFewerLeadToFeedbackAndFiveToTheStore) {
    GivePlayer(PastTheFirstGames);
    SetVariant("rate_app", 1);
    StartPlaying();
    RunFor(90s);

    for (const auto* stars : {"oneStar", "twoStars", "threeStars", "fourStars"}) {
        const Task<bool> asked = RateAppSoftPromptDialog::Display();
        WaitFor("RateAppSoftPromptDialog");
        TapOn(fmt::format("RateAppSoftPromptDialog/{}", stars));
        RunFor(1s);
        EXPECT_TRUE(IsShowing("RateAppSoftPromptDialog/feedbackGroup")) << stars;
        EXPECT_FALSE(IsShowing("RateAppSoftPromptDialog/rateGroup")) << stars;
        TapOn("RateAppSoftPromptDialog/cancelButton");
        EXPECT_FALSE(Await(asked)) << stars;
    }
    EXPECT_EQ(StandIn<DesktopStoreReview>().Launches, 0);
    EXPECT_EQ(Player().GetFlag(Player::Flag_RateApp, -1), -1);

    // The planner's prompt: five stars go on to the store's review, and the player is not asked again.
    const InterstitialChoice prompt = Planner::GetRateApp("turn_submit");
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->EntityTemplateId, KnownETs::FeatureRateApp);
    EXPECT_FALSE(prompt->DoBlur);
    const Task<bool> rated = Planner::Display(*prompt, true);
    WaitFor("RateAppSoftPromptDialog");
    TapOn("RateAppSoftPromptDialog/fiveStars");
    EXPECT_TRUE(Await(rated));
    EXPECT_EQ(StandIn<DesktopStoreReview>().Launches, 1);
    EXPECT_EQ(Player().GetFlag("rate_app"), 1);
    EXPECT_EQ(Player().GetFlag(Player::Flag_RateApp), Environment::Current->RateAppVersion() + 1);
    EXPECT_FALSE(Planner::ShouldShowRateApp());
    EXPECT_FALSE(Planner::GetRateApp("turn_submit"));
}

// What the rating prompt's answer decides is saved as it is given: a crash a moment after the prompt was closed finds
// it shown, and one a moment after five stars does not ask the player again.
TEST_F(Interstitials, TheRatingPromptsAnswerOutlastsACrashAMomentLater) {
    GivePlayer(PastTheFirstGames);
    SetVariant("rate_app", 1);
    StartPlaying();
    RunFor(90s);
    const auto answer = [&](const char* tap) {
        SaveASecondAgo();
        const Task<RateAppResult> rated = ServiceLocator::RateApp->PromptForRating();
        WaitFor("RateAppSoftPromptDialog");
        TapOn(fmt::format("RateAppSoftPromptDialog/{}", tap));
        const RateAppResult result = Await(rated);
        KillAMillisecondLater();
        Start();
        RunFor(5s);
        return result;
    };

    ASSERT_EQ(answer("closeButton"), RateAppResult::SoftSkip);
    ASSERT_TRUE(Record().forced_presentations().contains(KnownETs::FeatureRateApp));
    EXPECT_TRUE(Record().forced_presentations().at(KnownETs::FeatureRateApp).has_last_forced_interstitial());
    EXPECT_EQ(Player().GetFlag(Player::Flag_RateApp, -1), -1);

    ASSERT_EQ(answer("fiveStars"), RateAppResult::SoftAccept);
    EXPECT_EQ(Player().GetFlag(Player::Flag_RateApp), Environment::Current->RateAppVersion() + 1);
    EXPECT_FALSE(Planner::ShouldShowRateApp());
}

TEST_F(Interstitials, TheLobbyAsksOnceForNotifications) {
    UseContent({FeatureGate("e_feature_prize_wheel", false)}); // its wheel would come first
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartPlaying(/*declinesNotifications=*/true);
    auto& phone = dynamic_cast<AskingPhone&>(PushMessaging::Current());
    RunFor(31s);
    ReturnToLobby();
    WaitFor("PushNotificationPromptDialog");
    EXPECT_EQ(Player().GetFlag(PushNotificationPromptDialog::AskedFlag), 1);
    // OK, and then a refusal on the system's own prompt.
    TapOn("PushNotificationPromptDialog/okButton");
    RunFor(3s);
    EXPECT_FALSE(IsShowing("PushNotificationPromptDialog"));
    EXPECT_EQ(PlannerChoices(), (std::vector<std::string>{"e_feature_push_notifications"}));
    EXPECT_EQ(_stats.Of(StatsAction::pn_prompt_result).back().at(StatsProp::accepted), StatValue(false));

    // Never again, also after the cool-down, though there is still no token.
    RunFor(46s);
    EXPECT_FALSE(Planner::GetPushNotificationInterstitial("lobby_auto_pop"));
    ReturnToLobby();
    // The next in the lobby's list comes in its place.
    WaitFor("NoAdsDialog");
    EXPECT_FALSE(IsShowing("PushNotificationPromptDialog"));
    EXPECT_EQ(PlannerChoices(), (std::vector<std::string>{"e_feature_push_notifications", "e_iap_ad_free_bundle"}));
    PressBack();
    RunFor(1s);

    // Its answer: true only for OK followed by the system's permission.
    const Task<bool> closed = PushNotificationPromptDialog::Display();
    WaitFor("PushNotificationPromptDialog");
    PressBack();
    EXPECT_FALSE(Await(closed));
    phone.Allows = true;
    const Task<bool> allowed = PushNotificationPromptDialog::Display();
    WaitFor("PushNotificationPromptDialog");
    TapOn("PushNotificationPromptDialog/okButton");
    EXPECT_TRUE(Await(allowed));
}

// The lobby's one question is kept as asked in the save as it shows: a crash a moment after its answer does not have
// the lobby ask it again at the next start.
TEST_F(Interstitials, TheLobbysQuestionForNotificationsIsAskedOnceThroughACrashAMomentAfterIt) {
    UseContent({FeatureGate("e_feature_prize_wheel", false)}); // its wheel would come first
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartPlaying(/*declinesNotifications=*/true);
    RunFor(31s);
    ReturnToLobby();
    WaitFor("PushNotificationPromptDialog");
    TapOn("PushNotificationPromptDialog/okButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PushNotificationPromptDialog"); }));
    KillAMillisecondLater();

    StartPlaying(/*declinesNotifications=*/true);
    EXPECT_FALSE(IsShowing("PushNotificationPromptDialog")) << "asked again";
    EXPECT_EQ(std::ranges::count(PlannerChoices(), "e_feature_push_notifications"), 1);
}

// Its subscription button with the store not loaded yet says so, where it went straight to the ad as if the player
// had turned the plans down; the dialog stays for the player to watch or close.
TEST_F(Interstitials, TheUpsellsSubscriptionSaysSoWhileTheStoreIsNotThere) {
    GivePlayer(PastTheFirstGames);
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Launch();
    WaitUntilLoaded();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const InterstitialResult ad = Planner::Wrap({true, "forced"}, "turn_submit", KnownETs::InterstitialAdEtid);

    const Task<VipAdInterstitialResult> closed = VipAdInterstitialDialog::Display(ad);
    WaitFor("VipAdInterstitialDialog");
    TapOn("VipAdInterstitialDialog/trySubButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(WasShown(KnownETs::InterstitialAdEtid));
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_TRUE(IsShowing("VipAdInterstitialDialog"));
    EXPECT_FALSE(closed.IsCompleted());
    PressBack();
    EXPECT_EQ(Await(closed), VipAdInterstitialResult::WatchAd);
}

// A plan that becomes the player's on another path while the upsell shows closes it as a sign-up would, and no ad
// follows, where it went on offering the plans and the ad to a subscriber.
TEST_F(Interstitials, TheUpsellGoesWithoutItsAdAsAPlanIsActivatedElsewhere) {
    GivePlayer(PastTheFirstGames);
    StartPlaying();
    const InterstitialResult ad = Planner::Wrap({true, "forced"}, "turn_submit", KnownETs::InterstitialAdEtid);
    const Task<VipAdInterstitialResult> closed = VipAdInterstitialDialog::Display(ad);
    WaitFor("VipAdInterstitialDialog");
    Run(ActivateSubscriptionCommand::Create(
        {.EntityTemplateId = KnownETs::IapVipMonthly01, .ExpiresDate = GameTime::Now().AddDays(30)}));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("VipAdInterstitialDialog"));
    EXPECT_EQ(Await(closed), VipAdInterstitialResult::Subscribed);
    EXPECT_FALSE(WasShown(KnownETs::InterstitialAdEtid));
}

// Its bundle look opened before the store has answered shows the plans, and the bundle with its price once the store
// has: it stood at the plans until the dialog was opened again.
TEST_F(Interstitials, TheUpsellsBundleTakesThePlansPlaceOnceTheStoreHasLoaded) {
    GivePlayer(PastTheFirstGames);
    SetVariant("iap_init_retry", 1);
    StandIn<DesktopStore>().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Launch();
    WaitUntilLoaded();
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const InterstitialResult ad = Planner::Wrap({true, "forced"}, "turn_submit", KnownETs::InterstitialAdEtid);

    const Task<VipAdInterstitialResult> closed = VipAdInterstitialDialog::DisplayBundle(ad, KnownETs::AdFreeIapBundle);
    const std::string plans = VisibleText(WaitFor("VipAdInterstitialDialog"));
    EXPECT_THAT(plans, testing::HasSubstr("/week"));
    EXPECT_THAT(plans, testing::Not(testing::HasSubstr(Loc::alize("buy_button_text"))));

    StandIn<DesktopStore>().InitFailure.reset();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    RunFrames();
    const std::string bundle = VisibleText(WaitFor("VipAdInterstitialDialog"));
    EXPECT_THAT(bundle, testing::Not(testing::HasSubstr("/week")));
    EXPECT_THAT(bundle, testing::HasSubstr(PromptPriceText(KnownETs::AdFreeIapBundle)));
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    PressBack();
    EXPECT_EQ(Await(closed), VipAdInterstitialResult::WatchAd);
}

TEST_F(Interstitials, TheUpsellInFrontOfAnAdShowsItOnlyWhenThePlayerWatches) {
    GivePlayer(PastTheFirstGames);
    StartPlaying();
    const InterstitialResult ad = Planner::Wrap({true, "forced"}, "turn_submit", KnownETs::InterstitialAdEtid);

    const Task<VipAdInterstitialResult> closed = VipAdInterstitialDialog::Display(ad);
    WaitFor("VipAdInterstitialDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("/week"));
    PressBack();
    EXPECT_EQ(Await(closed), VipAdInterstitialResult::WatchAd);
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_FALSE(WasShown(KnownETs::InterstitialAdEtid));

    const Task<VipAdInterstitialResult> watched = VipAdInterstitialDialog::Display(ad);
    WaitFor("VipAdInterstitialDialog");
    TapOn("VipAdInterstitialDialog/watchButton");
    WaitFor("ConfirmDialog");
    // The dialog waits behind the ad.
    EXPECT_FALSE(watched.IsCompleted());
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_EQ(Await(watched), VipAdInterstitialResult::WatchAd);
    EXPECT_TRUE(WasShown(KnownETs::InterstitialAdEtid));
    EXPECT_EQ(_stats.Of(StatsAction::interstitial_impression).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::view_vip_popup).size(), 1u);

    // The watch-to-earn prompt answers whether the player chose to watch.
    game::Grant grant;
    grant.set_grant_subject_id(KnownETs::PremiumCurrency);
    grant.set_grant_amount(5);
    const Task<bool> declined = W2EPromptDialog::Display(grant);
    WaitFor("W2EPromptDialog");
    PressBack();
    EXPECT_FALSE(Await(declined));
    const Task<bool> agreed = W2EPromptDialog::Display(grant);
    WaitFor("W2EPromptDialog");
    // Its balance follows gems that come while it shows.
    const auto showsBalance = [] { return testing::HasSubstr(FormatGrouped(Player().GetCoins(GameTime::Now()))); };
    ASSERT_THAT(VisibleText(WaitFor("W2EPromptDialog")), showsBalance());
    Await(Enqueue(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = 25, .Source = "test"})));
    RunFrames();
    EXPECT_THAT(VisibleText(WaitFor("W2EPromptDialog")), showsBalance());
    TapOn("W2EPromptDialog/watchButton");
    EXPECT_TRUE(Await(agreed));

    struct Row {
        int Minutes;
        const char* Reads;
    };
    for (const Row row : {Row{1440, "1 day"}, Row{2880, "2 days"}, Row{90, "1 hour"}, Row{30, "0 hours"}}) {
        EXPECT_EQ(VipAdInterstitialDialog::AdFreeDuration(row.Minutes), row.Reads) << row.Minutes;
    }
}

TEST_F(Interstitials, ALapsedSubscriberIsOfferedTheirPlanAgainAndTheAnswerIsRecorded) {
    GivePlayer(PastTheFirstGames);
    SetVariant("subscriptions", 1);
    StartPlaying();
    RunFor(60s);
    Record().mutable_subscriptions()->add_inactive_subscriptions()->set_entity_template_id(KnownETs::IapVipMonthly01);
    const InterstitialChoice renewal = Planner::Candidate("Subscription", "turn_submit");
    ASSERT_TRUE(renewal);
    ASSERT_EQ(renewal->EntityTemplateId, KnownETs::FeatureSubscriptionsRenewalInterstitial);

    const Task<bool> shown = Planner::Display(*renewal, true);
    WaitFor("RenewSubscriptionDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("$9.99 per month"));
    TapOn("RenewSubscriptionDialog/closeButton");
    EXPECT_FALSE(Await(shown));
    EXPECT_TRUE(WasShown(KnownETs::FeatureSubscriptionsRenewalInterstitial));
    EXPECT_EQ(Presentation(KnownETs::FeatureSubscriptionsRenewalInterstitial)->reject_streak(), 1);
    // Paced, it does not come again at once: the plain offer stands in for it.
    const InterstitialChoice next = Planner::Candidate("Subscription", "turn_submit");
    EXPECT_EQ(next ? next->EntityTemplateId : 0, KnownETs::FeatureSubscriptionsInterstitial);
}

/// The development cross-promotion of discovery, which pays 15 gems once to a player in its preview.
constexpr std::int64_t LilyPost = 608001;

TEST_F(Interstitials, TheLobbyOffersADiscoveredCrossPromotionThatPaysOnceAndOpensItsLink) {
    SetVariant("promo_preview", 1);
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartPlaying();
    std::vector<std::string> opened;
    UrlOpener::Opened.Subscribe(ServiceLocator::XPromo.Get(),
                                [&opened](const std::string& url) { opened.push_back(url); });
    const int gems = Gems();

    // Unpaced, it is the lobby's first prompt.
    WaitFor("XPromoDialog/okButton");
    EXPECT_EQ(PlannerChoices(), (std::vector<std::string>{"e_feature_xpromo"}));
    EXPECT_TRUE(WasShown(KnownETs::FeatureXPromo));
    EXPECT_TRUE(Record().xpromo_cooldown().contains(LilyPost)) << "the impression";
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_viewed).size(), 1);
    EXPECT_EQ(Gems(), gems) << "nothing is paid before the tap";

    TapOn("XPromoDialog/okButton");
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 15; }));
    EXPECT_THAT(opened, testing::ElementsAre("market://details?id=example.quillfen.lilypost"));
    EXPECT_THAT(Record().claimed_xpromos(), testing::ElementsAre(LilyPost));
    // Its answer is the dialog's own and paces nothing.
    EXPECT_EQ(Presentation(KnownETs::FeatureXPromo)->reject_streak(), 0);

    // Claimed, it is not offered again, past its cooldown and the planner's.
    PassTime(std::chrono::hours(48));
    RunFor(46s);
    EXPECT_FALSE(Planner::Candidate("XPromo", "level_auto"));
    const InterstitialChoice next = Planner::GetAutoHomeScenePrompt();
    EXPECT_NE(next ? next->EntityTemplateId : 0, KnownETs::FeatureXPromo);
    EXPECT_FALSE(IsShowing("XPromoDialog"));
    EXPECT_EQ(Gems(), gems + 15);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::xpromo_viewed).size(), 1);
}

TEST_F(Interstitials, WhileCrossPromotionsAreLockedNoneIsOffered) {
    SetVariant("promo_preview", 1);
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 2}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartPlaying();
    RunFor(46s);
    ASSERT_THAT(ServiceLocator::XPromo->All(), testing::Contains(testing::Field(&XPromo::Id, LilyPost)))
        << "the promotion is live, only the feature holds it back";
    EXPECT_FALSE(Planner::Candidate("XPromo", "level_auto"));
    ReturnToLobby();
    RunFor(2s);
    EXPECT_FALSE(IsShowing("XPromoDialog"));
    EXPECT_THAT(PlannerChoices(), testing::Not(testing::Contains("e_feature_xpromo")));
    EXPECT_FALSE(WasShown(KnownETs::FeatureXPromo));
    EXPECT_TRUE(_stats.Of(StatsAction::xpromo_viewed).empty());
}

class QuibboInterstitials : public QuibboJourney {
protected:
    QuibboInterstitials() { AllowInterstitials(); }
};

TEST_F(QuibboInterstitials, LeavingByTheBackButtonShowsWhatThePlannerChoseFirst) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    UseContent({FeatureGate("e_feature_lto", false)});
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    RunFor(31s);
    *Record().mutable_ad_free_date() = ToTimestamp(GameTime::Now() + std::chrono::hours(24));
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency,
                                      .Amount = 19 - Player().GetCoins(GameTime::Now()),
                                      .Source = "test"}));
    OpenBoard();
    TapOn("QuibboGameScreen/backButton");
    WaitFor("StarterBundlePromptDialog");
    EXPECT_TRUE(IsShowing("QuibboGameScreen"));
    RunFor(2s);
    TapOn("StarterBundlePromptDialog/closeButton");
    WaitFor("newGameButton");
    const auto& choices = _stats.Of(StatsAction::interstitial_planner_prompt);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(GetAnalyticsValueString(choices.at(0).at(StatsProp::interstitial_planner_type)),
              "e_feature_starter_bundle_prompt");
}

/// Every candidate's chooser asked in one state of the player, in the order of the planner's list, each with what it
/// chose; then each choice recorded as seen and declined.
class InterstitialCandidates : public JourneyTest {
protected:
    ~InterstitialCandidates() override { PushMessaging::Installed = nullptr; }

    InterstitialCandidates() {
        KeepFeaturesOff();
        const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
        UseContent(
            {fmt::format(R"({{"entityTemplateId": "e_feature_progressive_iap", "components": {{"progressiveIap": {{
                "startTimestamp": {}, "duration": 86400, "cooldown": 86400, "itemLists": [{{"items": [{{"rewards": [
                {{"grantType": "ResourceGrant", "grantSubjectId": "e_resource_coins", "grantAmount": 50}}]}}]}}]}}}}}})",
                         anchor)});
    }

    struct Row {
        const char* Chooser;
        std::function<InterstitialChoice()> Choose;
        /// 0 where nothing is chosen.
        int Chosen;
    };

    /// Asks each row, and gives what was chosen.
    static std::vector<InterstitialResult> AskEach(const std::vector<Row>& rows) {
        std::vector<InterstitialResult> chosen;
        for (const Row& row : rows) {
            const InterstitialChoice choice = row.Choose();
            EXPECT_EQ(choice ? choice->EntityTemplateId : 0, row.Chosen) << row.Chooser;
            if (choice) {
                EXPECT_TRUE(choice->AdPrompt.ShouldShow) << row.Chooser;
                EXPECT_FALSE(choice->AdPrompt.Reason.empty()) << row.Chooser;
                EXPECT_TRUE(choice->PlacementId.empty()) << row.Chooser;
                chosen.push_back(*choice);
            }
        }
        return chosen;
    }
};

TEST_F(InterstitialCandidates, EachChoosesByItsOwnRulesInTheListsOrderAndIsRecorded) {
    UseContent({FeatureGate("e_feature_prize_wheel", false)}); // its own journey offers the wheel
    // A player who has spent the tickets that every player starts with.
    GivePlayer(
        R"({"playerStats": {"gamesPlayed": 12}, "flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 0}})");
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    for (const char* experiment : {"rate_app", "subscriptions", "feature_skip_its", "facebook_on", "promo_preview"}) {
        SetVariant(experiment, 1);
    }
    Launch();
    PushMessaging::Installed.Emplace<AskingPhone>();
    WaitUntilLoaded();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    RunFor(150s);
    Record().mutable_client_timers()->erase(ProgressiveIAPDialog::AutoPromptTimerKey);
    *Record().mutable_install_date() = ToTimestamp(GameTime::Now() - std::chrono::hours(72));
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency,
                                      .Amount = 10 - Player().GetCoins(GameTime::Now()),
                                      .Source = "test"}));
    ASSERT_FALSE(ServiceLocator::LTO->GetActiveLtos().empty());
    const std::string ctx = "lobby_auto_pop";

    std::vector<InterstitialResult> chosen = AskEach({
        {"SubscriberReward", [&] { return Planner::Candidate("SubscriberReward", ctx); }, 0},
        {"LeagueRewards", [&] { return Planner::Candidate("LeagueRewards", ctx); }, 0},
        {"ProgressiveIAP", [&] { return Planner::Candidate("ProgressiveIAP", ctx); }, KnownETs::FeatureProgressiveIAP},
        {"LeagueAutoTutorial", [&] { return Planner::Candidate("LeagueAutoTutorial", ctx); }, 0},
        {"RateApp", [&] { return Planner::GetRateApp(ctx); }, KnownETs::FeatureRateApp},
        {"RVWheel", [&] { return Planner::Candidate("RVWheel", ctx); }, 0},
        {"XPromo", [&] { return Planner::Candidate("XPromo", ctx); }, KnownETs::FeatureXPromo},
        {"PushNotification", [&] { return Planner::GetPushNotificationInterstitial(ctx); },
         KnownETs::FeaturePushNotifications},
        {"LeagueReminder", [&] { return Planner::Candidate("LeagueReminder", ctx); }, 0},
        {"NoAdsBundle", [&] { return Planner::Candidate("NoAdsBundle", ctx); }, KnownETs::AdFreeIapBundle},
        {"LTOBundle", [&] { return Planner::Candidate("LTOBundle", ctx); }, KnownETs::FeatureLTO},
        {"SkipItsOffer", [&] { return Planner::Candidate("SkipItsOffer", ctx); }, KnownETs::IapSkipItsOffer},
        {"Subscription", [&] { return Planner::Candidate("Subscription", ctx); },
         KnownETs::FeatureSubscriptionsInterstitial},
        {"StartBundle", [&] { return Planner::Candidate("StartBundle", ctx); }, KnownETs::FeatureStarterBundlePrompt},
        {"StarterBundle", [&] { return Planner::Candidate("StarterBundle", ctx); },
         KnownETs::FeatureStarterBundlePrompt},
        {"StarterBundleMatch", [&] { return Planner::Candidate("StarterBundleMatch", ctx); },
         KnownETs::FeatureStarterBundlePrompt},
        {"LowGems", [&] { return Planner::Candidate("LowGems", ctx); }, KnownETs::FeatureLowGemsOfferPrompt},
        {"LowGemsV2", [&] { return Planner::Candidate("LowGemsV2", ctx); }, KnownETs::FeatureLowGemsRvPrompt},
        {"DJReminder", [&] { return Planner::Candidate("DJReminder", ctx); }, KnownETs::FeatureDJReminderDialog},
        {"RaceMode", [&] { return Planner::Candidate("RaceMode", ctx); }, 0},
        {"FacebookConnect", [&] { return Planner::Candidate("FacebookConnect", ctx); },
         KnownETs::FeatureFacebookConnect},
        {"EarlyATT", [] { return Planner::GetEarlyATTPrompt("Loading"); }, 0},
        {"Att", [&] { return Planner::GetAttPrompt(ctx); }, 0},
        {"EventRewards", [&] { return Planner::GetEventRewards(ctx); }, 0},
        {"TestForce", [&] { return Planner::TestForceInterstitial(ctx); }, 0},
        {"LevelClick", [] { return Planner::GetLevelClickPrompt(); }, 0},
        {"ForcedAd", [] { return Planner::GetForcedAdPrompt("daily_challenge_play_next"); },
         KnownETs::InterstitialAdEtid},
        {"HighCpmAd", [] { return Planner::GetHighCpmAdPrompt("level_over"); }, KnownETs::HighCpmInterstitialAdEtid},
        {"CustomAd", [] { return Planner::GetCustomIntersitialResult(KnownETs::FeatureRaceMode, "race"); },
         KnownETs::FeatureRaceMode},
    });
    EXPECT_FALSE(chosen.at(1).DoBlur) << "the rating prompt";
    const auto* const promotion = std::any_cast<XPromo>(&chosen.at(2).Details);
    ASSERT_TRUE(promotion) << "the cross-promotion";
    EXPECT_EQ(promotion->Id, 608001);
    EXPECT_EQ(chosen.at(2).AdPrompt.Reason, "Xpromo");
    EXPECT_EQ(std::ranges::count_if(chosen, [](const InterstitialResult& res) { return res.Details.has_value(); }), 1);
    EXPECT_EQ(chosen.at(5).AdPrompt.LTOId, ServiceLocator::LTO->GetActiveLtos().front()->entity_template_id());
    EXPECT_EQ(chosen.at(5).Context, ctx);

    // The points of play, each taking the first of its own list; the cool-down holds back all but the lobby's first
    // steps.
    AskEach({{"AutoHomeScene", [] { return Planner::GetAutoHomeScenePrompt(); }, KnownETs::FeatureProgressiveIAP},
             {"Match", [] { return Planner::GetMatchPrompt("turn_submit"); }, 0},
             {"LevelAuto", [] { return Planner::GetLevelAutoPrompt(); }, 0},
             {"BuyPageClosed", [] { return Planner::GetBuyPageClosedPrompt(); }, 0}});
    Planner::LastPromptTime = std::numeric_limits<float>::lowest();
    const InterstitialChoice match = Planner::GetMatchPrompt("turn_submit");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->Context, "turn_submit");
    AskEach({{"Match", [] { return Planner::GetMatchPrompt("turn_submit"); }, KnownETs::FeatureRateApp},
             {"LevelAuto", [] { return Planner::GetLevelAutoPrompt(); }, KnownETs::FeatureSubscriptionsInterstitial},
             {"HomeSceneToLevel", [] { return Planner::GetHomeSceneToLevelPrompt(); },
              KnownETs::FeatureSubscriptionsInterstitial},
             {"LevelOver", [] { return Planner::GetLevelOverPrompt(); }, KnownETs::InterstitialAdEtid}});

    // A lapsed subscriber is offered the renewal in place of the subscription; a subscriber who is owed rewards gets
    // them first, wherever the lobby asks.
    Record().mutable_subscriptions()->add_inactive_subscriptions()->set_entity_template_id(KnownETs::IapVipMonthly01);
    AskEach({{"Renewal", [&] { return Planner::Candidate("Subscription", ctx); },
              KnownETs::FeatureSubscriptionsRenewalInterstitial}});
    Record().set_gratis_account(true);
    AskEach({{"SubscriberReward", [&] { return Planner::Candidate("SubscriberReward", ctx); },
              KnownETs::SubscriberGrantList},
             {"AutoHomeScene", [] { return Planner::GetAutoHomeScenePrompt(); }, KnownETs::SubscriberGrantList},
             {"BuyPageClosed", [] { return Planner::GetBuyPageClosedPrompt(); }, KnownETs::SubscriberGrantList},
             {"NoAdsBundle", [&] { return Planner::Candidate("NoAdsBundle", ctx); }, 0},
             {"Subscription", [&] { return Planner::Candidate("Subscription", ctx); }, 0}});

    // What is recorded: each presentation's time, and a decline's streak.
    for (const InterstitialResult& res : chosen) {
        Planner::RecordInterstitialSeen(res);
        Planner::RecordInterstitialResult(res, false);
    }
    RunFrames(2);
    for (const InterstitialResult& res : chosen) {
        const game::ForcedPresentationState* const state =
            FindOrNull(Record().forced_presentations(), res.EntityTemplateId);
        ASSERT_TRUE(state && state->has_last_forced_interstitial()) << res.EntityTemplateId;
        EXPECT_GE(state->reject_streak(), 1) << res.EntityTemplateId;
    }
    EXPECT_EQ(FindOrNull(Record().forced_presentations(), KnownETs::FeatureStarterBundlePrompt)->reject_streak(), 3);
    // Shown with nothing to show, the event rewards and a cross-promotion choice without its promotion open nothing
    // and answer no, and their answers pace nothing.
    for (const auto& [etid, dialog] : {std::pair{KnownETs::FeatureEvents, "EventRewardsDialog"},
                                       std::pair{KnownETs::FeatureXPromo, "XPromoDialog"}}) {
        EXPECT_FALSE(Await(Planner::Display(Planner::Wrap({true, "empty"}, ctx, etid), true))) << etid;
        RunFrames(2);
        EXPECT_FALSE(IsShowing(dialog)) << etid;
        ASSERT_TRUE(FindOrNull(Record().forced_presentations(), etid)) << etid;
    }
    EXPECT_EQ(FindOrNull(Record().forced_presentations(), KnownETs::FeatureEvents)->reject_streak(), 0);
    // Paced after its showing, the starter bundle gives way to the second one.
    Record().set_gratis_account(false);
    const InterstitialChoice starter = Planner::Candidate("StarterBundle", ctx);
    EXPECT_EQ(starter ? starter->EntityTemplateId : 0, KnownETs::FeatureStarterBundle099Prompt);
}

} // namespace
} // namespace glimmer::test
