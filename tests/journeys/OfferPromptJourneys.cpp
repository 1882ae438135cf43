#include "base/Environment.h"
#include "base/localization/Loc.h"
#include "base/localization/LocalizationSheet.h"
#include "support/game/JourneyTest.h"
#include "support/game/Spoken.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/prompts/PromptPurchase.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/services/RegeneratingResourceManager.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/ui/TextLabel.h"
#include "events/ModelEventBus.h"
#include "game/ZorbickGameManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/prompts/PromptGates.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/store/DesktopStore.h"
#include "simulation/Enqueue.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"
#include "ui/prompts/HardBotOfferDialog.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/OfferPromptDisplay.h"
#include "ui/prompts/SkipItsDialogs.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"

namespace glimmer::test {
namespace {

class OfferPrompts : public JourneyTest {
protected:
    OfferPrompts() { KeepFeaturesOff(); }

    static constexpr auto PastTheFirstGames = R"({"playerStats": {"gamesPlayed": 12}})";

    void StartWithStore() {
        Start();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        // The prompts' ad tuning waits half a minute after the start.
        RunFor(31s);
    }

    static DesktopStore& Store() { return StandIn<DesktopStore>(); }
    /// The phone's own ads from here on, in place of the stand-in that every video is otherwise.
    static void UseThePhonesAds() {
        while (Environment::Current->DoSimulatedAds()) {
            Environment::Current->ToggleAdTestModeOverride();
        }
    }
    /// None of the phone's own ads ever loads.
    static void NoPhoneAdLoads() {
        StandIn<DesktopAdMediation>().SilentAdUnits = {"android-rewarded", "android-rewarded-high",
                                                       "android-interstitial", "android-interstitial-high"};
    }
    /// A tap on the button while no video is ready says so; the button stays, and no video was shown.
    static void TapWithoutAVideo(const std::string& button) {
        TapOn(button);
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
        TapOn("AlertDialog/okButton");
        RunFor(1s);
        EXPECT_TRUE(IsShowing(button));
        EXPECT_TRUE(StandIn<DesktopAdMediation>().Shows.empty());
    }
    /// The store's sheet agrees to each of the next purchases.
    static void AnswerNext(std::initializer_list<DesktopStore::Answer> answers) {
        Store().ScriptedAnswers.insert(Store().ScriptedAnswers.end(), answers);
    }
    /// The store ids of the products whose purchase began, which are their template names here.
    static std::vector<std::string> Purchases() { return {Store().Purchases.begin(), Store().Purchases.end()}; }
    using Bought = std::vector<std::string>;

    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Tickets() { return Player().GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()); }
    /// The ticket offer, open to a player whose two first tickets are spent, last saved a second before it opened.
    void OpenTheTicketOfferSavedASecondAgo() {
        GivePlayer(PastTheFirstGames);
        GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
        SetVariant("feature_skip_its", 1);
        StartWithStore();
        SpendTheFirstTickets();
        ASSERT_TRUE(SkipItsOfferDialog::CanShow());
        WrapErrors(SkipItsOfferDialog::Display());
        WaitFor("SkipItsOfferDialog");
        SaveASecondAgo();
    }
    /// The two tickets that every player starts with go on videos.
    static void SpendTheFirstTickets() {
        ASSERT_EQ(Tickets(), 2);
        Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = -2, .Source = "test"}));
    }
    static void SetGems(int gems) {
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::PremiumCurrency, .Amount = gems - Gems(), .Source = "test"}));
    }

    /// What the planner will do for the low-gems prompt: ask its rules, show it, and here close it at once.
    bool OfferLowGemsBundleIfDue() {
        if (!LowGemsPrompts::ShouldShow(KnownETs::FeatureLowGemsOfferPrompt)) {
            return false;
        }
        const Task<bool> prompt = DisplayOfferPrompt(KnownETs::FeatureLowGemsOfferPrompt);
        WaitFor("LowGemsDialog");
        RunFor(2s);
        TapOn("LowGemsDialog/closeButton");
        EXPECT_FALSE(Await(prompt));
        return true;
    }
};

// With the store not loaded, the ticket shop and the ticket offer say so, where their buttons did nothing; each stays
// for another try.
TEST_F(OfferPrompts, TheTicketPurchasesSaySoWhileTheStoreIsNotThere) {
    Store().InitFailure = StoreInitFailure::PurchasingUnavailable;
    GivePlayer(PastTheFirstGames);
    SetVariant("feature_skip_its", 1);
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const struct {
        std::function<Task<bool>()> Display;
        std::string Button;
    } purchases[] = {{&SkipItsShopDialog::Display, "SkipItsShopDialog/small/button"},
                     {&SkipItsOfferDialog::Display, "SkipItsOfferDialog/buyButton"}};
    for (const auto& [display, button] : purchases) {
        const Task<bool> dialog = display();
        TapOn(button);
        EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up")) << button;
        TapOn("AlertDialog/okButton");
        RunFor(1s);
        EXPECT_TRUE(IsShowing(button));
        EXPECT_FALSE(dialog.IsCompleted());
        PressBack();
        RunFor(1s);
    }
    EXPECT_EQ(Purchases(), Bought{});
}

TEST_F(OfferPrompts, AtNineteenGemsTheLowGemsBundleIsOfferedThreeTimesADayAndAtTwentyNever) {
    GivePlayer(PastTheFirstGames);
    StartWithStore();
    SetGems(19);

    std::vector<int> hoursShown;
    for (int hour = 0; hour < 30; hour += 2) {
        if (OfferLowGemsBundleIfDue()) {
            hoursShown.push_back(hour);
        }
        PassTime(2h);
    }
    // The fourth waits for the window to be a day old, and opens the next window.
    EXPECT_EQ(hoursShown, (std::vector<int>{0, 2, 4, 24, 26, 28}));
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 3);

    SetGems(20);
    PassTime(48h);
    EXPECT_FALSE(OfferLowGemsBundleIfDue());
    EXPECT_TRUE(Store().Paid.empty());
    EXPECT_EQ(Gems(), 20);
}

TEST_F(OfferPrompts, TheLowGemsBundleIsBoughtOnceHoweverOftenItIsTappedAndHoldsTheBackKeyMeanwhile) {
    GivePlayer(PastTheFirstGames);
    StartWithStore();
    SetGems(5);
    const int swaps = Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now());
    const Task<bool> prompt = LowGemsDialog::Display(KnownETs::IapLowGemsBundle);
    WaitFor("LowGemsDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("$1.99"));

    DoubleTapOn("LowGemsDialog/buyButton");
    WaitFor("StorePurchaseSheet");
    PressBack();
    TapOn("StorePurchaseSheet/buyButton");
    WaitFor("IAPCelebrationDialog");
    EXPECT_FALSE(prompt.IsCompleted());
    TapOn("IAPCelebrationDialog/clickCatch");

    EXPECT_TRUE(Await(prompt));
    EXPECT_EQ(Purchases(), Bought{"e_iap_low_gems_bundle"});
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
    EXPECT_EQ(Record().lifetime_spend_cents(), 199);
    EXPECT_EQ(Gems(), 5 + 120);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), swaps + 3);
}

TEST_F(OfferPrompts, ACancelledStarterPurchaseIsToldAndChangesNothing) {
    GivePlayer(PastTheFirstGames);
    StartWithStore();
    const int gems = Gems();
    const Task<bool> prompt = StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle);
    WaitFor("StarterBundlePromptDialog");
    AnswerNext({DesktopStore::Answer::Cancel});
    TapOn("StarterBundlePromptDialog/okButton");
    WaitFor("AlertDialog");
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(prompt.IsCompleted());
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 1);

    PressBack();
    EXPECT_FALSE(Await(prompt));
    EXPECT_EQ(Record().lifetime_spend_cents(), 0);
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(TookError("Failed to purchase"));
}

TEST_F(OfferPrompts, TheTicketOfferShowsAtMostFourTimesEightHoursApart) {
    GivePlayer(PastTheFirstGames);
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 0}})"); // who has not met the tickets yet
    SetVariant("feature_skip_its", 1);
    StartWithStore();
    // A player holds two tickets from the start, so the offer waits for them to be spent; the lobby introduces them.
    EXPECT_EQ(Tickets(), 2);
    EXPECT_FALSE(SkipItsOfferDialog::CanShow());
    WaitFor("SkipItIntroDialog");
    TapOn("SkipItIntroDialog/okButton");
    EXPECT_EQ(Tickets(), 2);
    EXPECT_FALSE(SkipItsOfferDialog::CanShow());
    SpendTheFirstTickets();

    std::vector<int> hoursShown;
    for (int hour = 0; hour < 60; ++hour) {
        if (SkipItsOfferDialog::CanShow()) {
            const Task<bool> offer = SkipItsOfferDialog::Display();
            WaitFor("SkipItsOfferDialog");
            PressBack();
            Await(offer);
            hoursShown.push_back(hour);
        }
        PassTime(1h);
    }
    EXPECT_EQ(hoursShown, (std::vector<int>{0, 8, 16, 24}));
    EXPECT_TRUE(Store().Paid.empty());
}

// A video-marked reward may spend a ticket before the lobby has introduced them: the introduction then says what was
// spent and what is left, and neither grants nor celebrates anything.
struct TicketIntroCase {
    int spent;
    const char* body;
};

class TicketIntroduction : public OfferPrompts, public testing::WithParamInterface<TicketIntroCase> {};

TEST_P(TicketIntroduction, ShowsTheTicketsLeftAndGrantsNone) {
    const TicketIntroCase& c = GetParam();
    GivePlayer(PastTheFirstGames);
    GivePlayer(fmt::format(R"({{"flags": {{"SkipItIntroDialog_Seen": 0}}, "wallet": {{"98035": {}}}}})", 2 - c.spent));
    SetVariant("feature_skip_its", 1);
    StartWithStore();
    EXPECT_EQ(WaitFor("SkipItIntroDialog/bodyLabel").GetComponent<TextLabel>()->Text(), c.body);
    TapOn("SkipItIntroDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog")) << "nothing was given";
    EXPECT_EQ(Tickets(), 2 - c.spent) << "the introduction grants nothing";
}

INSTANTIATE_TEST_SUITE_P(
    BySpent, TicketIntroduction,
    testing::Values(
        TicketIntroCase{0, "A Skip-It pays a video's reward without the video. Yours to start with: 2."},
        TicketIntroCase{1, "A Skip-It pays a video's reward without the video. Already used in place of a video: 1. "
                           "Left: 1."},
        TicketIntroCase{2, "A Skip-It pays a video's reward without the video. Already used in place of a video: 2. "
                           "Left: 0."}),
    [](const testing::TestParamInfo<TicketIntroCase>& info) { return "Spent" + std::to_string(info.param.spent); });

// The offer is used up as it is bought: a crash while its tickets are celebrated offers it no more.
TEST_F(OfferPrompts, ABoughtTicketOfferIsUsedUpThoughACrashComesAMomentAfter) {
    OpenTheTicketOfferSavedASecondAgo();
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("SkipItsOfferDialog/buyButton");
    WaitFor("IAPCelebrationDialog");
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Tickets(), 25);
    PassTime(100h);
    EXPECT_FALSE(SkipItsOfferDialog::CanShow());
}

// A purchase of the offer whose answer a kill cut off is booked when the store delivers it at the next start, and the
// offer is used up with it, saved at once: neither that start nor one after a second kill offers it again.
TEST_F(OfferPrompts, ATicketOfferThatTheStoreDeliversAfterAKillIsUsedUpAsItIsBooked) {
    OpenTheTicketOfferSavedASecondAgo();
    AnswerNext({DesktopStore::Answer::Lose});
    TapOn("SkipItsOfferDialog/buyButton");
    RunFor(1s);
    ASSERT_EQ(Store().Open().size(), 1);
    Kill();

    Start();
    ASSERT_TRUE(RunUntil([] { return Store().Open().empty(); }));
    EXPECT_EQ(Tickets(), 25);
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(Tickets(), 25);
    PassTime(100h);
    EXPECT_FALSE(SkipItsOfferDialog::CanShow());
}

TEST_F(OfferPrompts, ABoughtTicketOfferGivesItsTicketsAndNeverShowsAgain) {
    GivePlayer(PastTheFirstGames);
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    SetVariant("feature_skip_its", 1);
    StartWithStore();
    SpendTheFirstTickets();
    const int gems = Gems();
    ASSERT_TRUE(SkipItsOfferDialog::CanShow());
    const Task<bool> offer = SkipItsOfferDialog::Display();
    WaitFor("SkipItsOfferDialog");
    AnswerNext({DesktopStore::Answer::Succeed});
    DoubleTapOn("SkipItsOfferDialog/buyButton");
    WaitFor("IAPCelebrationDialog");
    TapOn("IAPCelebrationDialog/clickCatch");
    Await(offer);

    EXPECT_EQ(Purchases(), Bought{"e_iap_skip_its_offer"});
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
    EXPECT_EQ(Tickets(), 25);
    EXPECT_EQ(Gems(), gems + 50);
    PassTime(100h);
    EXPECT_FALSE(SkipItsOfferDialog::CanShow());
}

TEST_F(OfferPrompts, WithoutATicketTheVideoPathOffersTicketsFirstInItsSecondVariant) {
    GivePlayer(PastTheFirstGames);
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    SetVariant("feature_skip_its", 2);
    StartWithStore();
    SpendTheFirstTickets();
    const auto video = SpawnRewardedVideo::Spawn({true, "For a swap"}, "swap", std::nullopt,
                                                 SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
    WaitFor("SkipItsInterruptDialog");
    TapOn("SkipItsInterruptDialog/skipButton");
    WaitFor("SkipItsShopDialog");
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("SkipItsShopDialog/small/button");
    WaitFor("IAPCelebrationDialog");
    TapOn("IAPCelebrationDialog/clickCatch");

    EXPECT_TRUE(Await(video).ShouldReward);
    EXPECT_EQ(Purchases(), Bought{"e_iap_skip_its_01"});
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
    EXPECT_EQ(Tickets(), 5 - 1);
}

TEST_F(OfferPrompts, OnlyATicketThatWasSpentStandsInForAVideo) {
    GivePlayer(PastTheFirstGames);
    SetVariant("feature_skip_its", 1);
    StartWithStore();
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = -1, .Source = "test"}));
    // Two videos asked for in one moment, from a model event's handler: both find the one ticket, and then only the
    // first spend can take it.
    std::vector<Task<VideoAdDisplayResult>> videos;
    Object owner;
    Player().Events().Subscribe<game::CommandProcessedModelEvent>(&owner, [&videos] {
        for (int video = videos.empty() ? 0 : 2; video < 2; ++video) {
            videos.push_back(SpawnRewardedVideo::Spawn({true, "For a swap"}, "swap", std::nullopt,
                                                       SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true));
        }
    });
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::PremiumCurrency, .Amount = 1, .Source = "test"}));
    RunFor(1s);

    ASSERT_EQ(videos.size(), 2u);
    EXPECT_TRUE(videos[0].IsCompleted() && videos[0].Result().ShouldReward);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(videos[1].IsCompleted() && videos[1].Result().ShouldReward);
    // The refused spend panics the game, which then ends the flow of the video that it would show, as its run has
    // ended, without an error of its own over the panic.
    EXPECT_TRUE(TookError("will make it negative"));
    EXPECT_FALSE(TookError("Uncaught"));
}

TEST_F(OfferPrompts, TheTicketCounterBesideTheLobbysCoinsOpensTheTicketShop) {
    GivePlayer(PastTheFirstGames);
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1, "has_seen_quibbo_new_feature": 1}})");
    SetVariant("feature_skip_its", 1);
    StartWithStore();
    EXPECT_THAT(VisibleText(WaitFor("skipItsWidget")), testing::HasSubstr("2"));

    TapOn("skipItsWidget/button");
    WaitFor("SkipItsShopDialog");
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("SkipItsShopDialog/small/button");
    WaitFor("IAPCelebrationDialog");
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(1s);

    EXPECT_EQ(Purchases(), Bought{"e_iap_skip_its_01"});
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
    EXPECT_EQ(Tickets(), 2 + 5);
    EXPECT_FALSE(IsShowing("SkipItsShopDialog"));
    EXPECT_THAT(VisibleText(WaitFor("skipItsWidget")), testing::HasSubstr("7"));
}

class OfferPromptLanguageJourney : public InEachLanguage<OfferPrompts> {};

TEST_P(OfferPromptLanguageJourney, TheLobbysNoAdsPillOffersTheBundleOfThePlayersVariantAndHoldsTheBackKeyWhileBuying) {
    SetVariant("ad_free_bundle", 1);
    StartWithStore();
    TapOn("LobbyScreenView/adFreeButton");
    WaitFor("NoAdsBundlePromptDialog");
    RunFor(1s);
    EXPECT_THAT(VisibleText(), testing::HasSubstr("30"));
    const std::optional<std::string> price = StorePrice(NoAdsBundlePromptDialog::HomeTabBundle());
    ASSERT_TRUE(price);
    EXPECT_EQ(*price, GetParam() == PrimaryLocale ? "$9.99" : *price);
    EXPECT_THAT(VisibleText(), testing::HasSubstr(*price));
    Look("no-ads-prompt");

    TapOn("NoAdsBundlePromptDialog/buyButton");
    WaitFor("StorePurchaseSheet");
    EXPECT_THAT(VisibleText(WaitFor("LoadingScreen")),
                testing::HasSubstr(Loc::alize(LocalizationSheet::Shop, "processing_order")))
        << "the overlay in front of the store's sheet";
    if (GetParam() == PrimaryLocale) {
        EXPECT_THAT(VisibleText(WaitFor("LoadingScreen")), testing::HasSubstr("Processing your order!"));
    }
    Look("no-ads-order-under-way");
    PressBack();
    TapOn("StorePurchaseSheet/cancelButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("NoAdsBundlePromptDialog"));
    EXPECT_TRUE(TookError("Failed to purchase"));

    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("NoAdsBundlePromptDialog"));
    EXPECT_TRUE(Store().Paid.empty());
    EXPECT_EQ(_stats.Of(StatsAction::no_ads_gem_popup_viewed).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Languages, OfferPromptLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

TEST_F(OfferPrompts, UnderTheRemoveAdsBundleThePillOffersItInPlaceOfTheNoAdsBundle) {
    SetVariant("remove_ads_bundle", 1);
    StartWithStore();
    EXPECT_FALSE(IsShowing("LobbyScreenView/adFreeButton"));
    TapOn("LobbyScreenView/removeAdsButton");
    WaitFor("RemoveAdsForeverBundleDialog");
    EXPECT_FALSE(IsShowing("NoAdsBundlePromptDialog"));
}

// Closed where it opened by itself, the offer to remove ads for good rests a whole day; closed where the player opened
// it, from the lobby's pill, it starts no rest.
TEST_F(OfferPrompts, TheOfferToRemoveAdsRestsADayAfterItOpenedByItselfOnly) {
    SetVariant("remove_ads_bundle", 1);
    StartWithStore();
    ASSERT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow());
    TapOn("LobbyScreenView/removeAdsButton");
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RemoveAdsForeverBundleDialog"); }));
    EXPECT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow()) << "opened by the player";

    WrapErrors(RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/true));
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RemoveAdsForeverBundleDialog"); }));
    EXPECT_FALSE(RemoveAdsForeverBundleDialog::ShouldShow());
    PassTime(24h - 1min);
    EXPECT_FALSE(RemoveAdsForeverBundleDialog::ShouldShow());
    PassTime(2min);
    EXPECT_TRUE(RemoveAdsForeverBundleDialog::ShouldShow());
}

// Bought from the offer that opens by itself over the lobby, the removal of ads for good takes the lobby's pill away at
// once: the pill never offers again what has been bought.
TEST_F(OfferPrompts, AdsRemovedForGoodFromTheOfferThatOpensByItselfTakeThePillAway) {
    SetVariant("remove_ads_bundle", 1);
    StartWithStore();
    ASSERT_TRUE(IsShowing("LobbyScreenView/removeAdsButton"));
    WrapErrors(RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/true));
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("RemoveAdsForeverBundleDialog/purchaseButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RemoveAdsForeverBundleDialog"); }));
    ASSERT_TRUE(Record().no_ads_purchased());
    EXPECT_FALSE(IsShowing("LobbyScreenView/removeAdsButton"));
}

TEST_F(OfferPrompts, OutOfGemsThePackageThatCoversTheShortfallIsOfferedAndBought) {
    StartWithStore();
    const int gems = Gems();
    EXPECT_FALSE(Await(AlertDialog::DisplayOutOfPremium(100)));
    WaitFor("GenericPackageDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("$4.99"));
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("GenericPackageDialog/buyButton");
    WaitFor("IAPCelebrationDialog");
    TapOn("IAPCelebrationDialog/clickCatch");
    RunFor(1s);

    EXPECT_FALSE(IsShowing("GenericPackageDialog"));
    EXPECT_EQ(Purchases(), Bought{"e_iap_gems_small"});
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase));
}

// Out of energy, the refill for money says "Buy" while the store is still waking up, and a tap says so; once the store
// has loaded it shows the price, and a purchase refills the energy and closes the dialog.
// The gems-for-a-video prompt says that no video is ready yet when none is, where its button did nothing, and stays.
TEST_F(OfferPrompts, TheGemsForAVideoPromptSaysSoWhileNoVideoIsReadyAndStays) {
    NoPhoneAdLoads();
    StartWithStore();
    UseThePhonesAds();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    const int gems = Gems();
    const Task<bool> prompt = LowGemsRvDialog::Display();
    TapWithoutAVideo("LowGemsRvDialog/okButton");
    EXPECT_FALSE(prompt.IsCompleted());
    EXPECT_EQ(Gems(), gems);
}

// A video that breaks off says so, pays nothing, and leaves the prompt for another try.
TEST_F(OfferPrompts, TheGemsForAVideoPromptSaysSoWhenItsVideoBreaksOff) {
    StartWithStore();
    UseThePhonesAds();
    StandIn<DesktopAdMediation>().DisplayError = AdErrorInfo{.Code = -1, .Message = "The ad broke off"};
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    const int gems = Gems();
    const Task<bool> prompt = LowGemsRvDialog::Display();
    TapOn("LowGemsRvDialog/okButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("ad_failed_body")));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("LowGemsRvDialog/okButton"));
    EXPECT_FALSE(prompt.IsCompleted());
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(TookError("The ad broke off"));
}

// A prompt opened before the store has answered, as one that is tried again after a failed start, says "Buy" and then,
// as the store answers, the price: it was "Buy" until the prompt was opened again.
TEST_F(OfferPrompts, APromptOpenedBeforeTheStoreHasLoadedShowsThePriceOnceItHas) {
    SetVariant("iap_init_retry", 1);
    GivePlayer(PastTheFirstGames);
    const struct {
        std::function<Task<bool>()> Display;
        std::string Price;
        int Product;
    } prompts[] = {
        {[] { return GenericPackageDialog::Display(KnownETs::IapLowGemsBundle); }, "GenericPackageDialog/buyButton",
         KnownETs::IapLowGemsBundle},
        {[] { return NoAdsBundlePromptDialog::Display(KnownETs::AdFreeIapBundle); }, "NoAdsDialog/buyButton",
         KnownETs::AdFreeIapBundle},
        {[] { return LowGemsDialog::Display(KnownETs::IapLowGemsBundle); }, "LowGemsDialog/buyButton",
         KnownETs::IapLowGemsBundle},
        {&NoMoreEnergyDialog::Display, "NoMoreEnergyDialog/purchaseButton", KnownETs::RenewEnergyBundle},
    };
    bool started = false;
    for (const auto& [display, price, product] : prompts) {
        SCOPED_TRACE(price);
        Store().InitFailure = StoreInitFailure::PurchasingUnavailable;
        if (std::exchange(started, true)) {
            Relaunch();
        } else {
            Start();
        }
        ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
        const Task<bool> prompt = display();
        EXPECT_EQ(VisibleText(WaitFor(price)), Loc::alize("buy_button_text") + "\n");

        Store().InitFailure.reset();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        RunFrames();
        ASSERT_NE(PromptPriceText(product), Loc::alize("buy_button_text"));
        EXPECT_EQ(VisibleText(WaitFor(price)), PromptPriceText(product) + "\n");
        PressBack();
        EXPECT_TRUE(RunUntil([&] { return prompt.IsCompleted(); }, 5s));
    }
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
}

TEST_F(OfferPrompts, TheEnergyRefillCanBeBoughtAndSaysSoWhileTheStoreIsNotThere) {
    GivePlayer(PastTheFirstGames);
    Store().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    WrapErrors(NoMoreEnergyDialog::Display());
    GameObject& buy = WaitFor("NoMoreEnergyDialog/purchaseButton");
    EXPECT_EQ(VisibleText(buy), Loc::alize("buy_button_text") + "\n");
    TapOn(buy);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(Store().Purchases.empty());
    EXPECT_TRUE(IsShowing("NoMoreEnergyDialog"));
    PressBack();

    Store().InitFailure.reset();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const int energy = Player().GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now());
    WrapErrors(NoMoreEnergyDialog::Display());
    EXPECT_EQ(VisibleText(WaitFor("NoMoreEnergyDialog/purchaseButton")),
              StorePriceText(KnownETs::RenewEnergyBundle) + "\n");
    AnswerNext({DesktopStore::Answer::Succeed});
    TapOn("NoMoreEnergyDialog/purchaseButton");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("NoMoreEnergyDialog"); }));
    EXPECT_EQ(Purchases(), Bought{"e_renew_energy_bundle"});
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now()), energy + 100);
}

// Out of energy while the dialog shows, the unit that comes as its countdown runs out is counted at once, where the
// dialog kept the count of its opening.
TEST_F(OfferPrompts, TheEnergyRefillCountsTheUnitThatComesWhileItShows) {
    GivePlayer(PastTheFirstGames);
    Start();
    const auto energy = [] { return Player().GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now()); };
    Run(GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::ResourceEnergy, .Amount = -energy(), .Source = "test"}));
    ASSERT_EQ(energy(), 0);
    WrapErrors(NoMoreEnergyDialog::Display());
    const auto count = [] {
        return WaitFor("NoMoreEnergyDialog/currentEnergyCount").GetComponent<TextLabel>()->Text();
    };
    EXPECT_EQ(count(), "0");

    PassTime(Seconds(
        ServiceLocator::RegeneratingResourceManager->GetSecondsUntilNextResource(KnownETs::ResourceEnergy) + 1));
    RunFor(0.5s);
    ASSERT_GE(energy(), 1);
    EXPECT_EQ(count(), FormatGrouped(energy()));
    EXPECT_TRUE(IsShowing("NoMoreEnergyDialog/nextRenewTimeText")) << "the next unit is on its way";

    // Full, it counts down to no unit that would come.
    const auto untilNext = [] {
        return ServiceLocator::RegeneratingResourceManager->GetSecondsUntilNextResource(KnownETs::ResourceEnergy);
    };
    for (int unit = 0; unit < 100 && untilNext() >= 0; ++unit) {
        PassTime(Seconds(untilNext() + 1));
    }
    ASSERT_LT(untilNext(), 0) << "full";
    RunFor(0.5s);
    EXPECT_EQ(count(), FormatGrouped(energy()));
    EXPECT_FALSE(IsShowing("NoMoreEnergyDialog/nextRenewTimeText")) << "no unit is coming";
}

class EnergyRefill : public OfferPrompts {
protected:
    static int Energy() { return Player().GetResourceValue(KnownETs::ResourceEnergy, GameTime::Now()); }

    /// A player out of energy once a video is ready, with the refill open.
    Task<bool> OpenTheRefillOutOfEnergy() {
        GivePlayer(PastTheFirstGames);
        Start();
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::ResourceEnergy, .Amount = -Energy(), .Source = "test"}));
        Task<bool> refill = NoMoreEnergyDialog::Display();
        WaitFor("NoMoreEnergyDialog/watchAdButton");
        return refill;
    }
};

// A video watched from the energy refill gives its 20 energy, celebrates them and closes the dialog, which answers that
// nothing was bought: the match that it stood in front of is started again by the player.
TEST_F(EnergyRefill, ItsVideoGivesTwentyEnergyAndClosesWithNothingBought) {
    const Task<bool> refill = OpenTheRefillOutOfEnergy();
    EXPECT_EQ(VisibleText(WaitFor("NoMoreEnergyDialog/watchAdButton")),
              Loc::alize("energy_renew_amount", {{"amt", "20"}}) + "\n");
    TapOn("NoMoreEnergyDialog/watchAdButton");
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_EQ(Energy(), 20);
    TapOn("IAPCelebrationDialog/clickCatch");
    EXPECT_FALSE(Await(refill));
    EXPECT_FALSE(IsShowing("NoMoreEnergyDialog"));
    EXPECT_EQ(Energy(), 20);
}

// The energy of a watched video is saved as it is given: a crash while it is celebrated keeps it.
TEST_F(EnergyRefill, ItsVideosEnergyOutlivesACrashAMomentAfterIt) {
    WrapErrors(OpenTheRefillOutOfEnergy());
    SaveASecondAgo();
    TapOn("NoMoreEnergyDialog/watchAdButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog/clickCatch");
    ASSERT_EQ(Energy(), 20);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Energy(), 20);
}

class HardBotOffers : public OfferPrompts {
protected:
    /// A player due a hard-bot match, whose offers the test gives.
    void StartDueAHardBot(std::string_view offers) {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "gamesSinceHardBotMatch": 20})");
        UseContent(
            {std::string(R"({"entityTemplateId": "e_feature_hard_bot", "components": {"featureHardBot": {"offers": )") +
             std::string(offers) + "}}}"});
        StartWithStore();
    }

    static int Swaps() { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); }

    /// A player due a hard bot that offers two swaps for a video, once a video is ready.
    void StartDueSwapsForAVideo() {
        StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Rv",
            "grants": [{"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_swap"}]}])");
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
    }

    /// The offer, made before the first turn of a match against the hard bot.
    Task<bool> OpenTheOffer() {
        SkipFirstTimeMatches();
        Task<bool> offer = HardBotOfferDialog::Display(false, StartBotDuel());
        WaitFor("HardBotOfferDialog");
        return offer;
    }
};

TEST_F(HardBotOffers, ClosingTheOfferUsesItUpAndItIsNotMadeAgainForTheMatch) {
    StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Gems", "gemPrice": 15, "gemOriginalPrice": 30,
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_swap"}]}])");
    SkipFirstTimeMatches();
    const std::string matchId = StartBotDuel();
    ASSERT_GT(DuelState(matchId).hard_bot_match_etid(), 0);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 1);
    const int gems = Gems();

    Await(ServiceLocator::ZorbickGameManager->BeginPlayMatch(matchId, "lobby"));
    WaitFor("HardBotOfferDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("30"));
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("HardBotOfferDialog"));
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 0);
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(_stats.Of(StatsAction::hard_labeled_view_offer).size(), 1u);

    Await(ServiceLocator::ZorbickGameManager->BeginPlayMatch(matchId, "lobby"));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("HardBotOfferDialog"));
    EXPECT_EQ(_stats.Of(StatsAction::hard_labeled_view_offer).size(), 1u);
}

TEST_F(HardBotOffers, AGemOfferChargesItsPriceOnceAndGrantsItsGoods) {
    StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Gems", "gemPrice": 15, "gemOriginalPrice": 30,
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_swap"}]}])");
    SetGems(20);
    const int swaps = Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now());
    SkipFirstTimeMatches();
    const Task<bool> offer = HardBotOfferDialog::Display(false, StartBotDuel());
    WaitFor("HardBotOfferDialog");
    DoubleTapOn("HardBotOfferDialog/gemButton");
    if (IsShowing("IAPCelebrationDialog")) {
        TapOn("IAPCelebrationDialog/clickCatch");
    }

    EXPECT_TRUE(Await(offer));
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()), swaps + 3);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 0);
}

// The gems' goods are saved as they are paid, before the offer is reported taken: a crash a moment later keeps both.
TEST_F(HardBotOffers, AGemOfferTakenAMomentBeforeACrashIsKeptAndCountedOnce) {
    StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Gems", "gemPrice": 15,
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_swap"}]}])");
    SetGems(20);
    const int swaps = Swaps();
    const Task<bool> offer = OpenTheOffer();
    SaveASecondAgo();
    TapOn("HardBotOfferDialog/gemButton");
    TapOn("IAPCelebrationDialog/clickCatch");
    ASSERT_TRUE(Await(offer));
    ASSERT_EQ(_stats.Of(StatsAction::hard_labeled_view_offer).size(), 1u);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_EQ(_stats.Of(StatsAction::hard_labeled_view_offer).size(), 1u);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 0) << "used up, and not made again for the match";
}

// The video that the offer came with may go before the tap, as when the phone's ads stop loading: the tap then says
// that no video is ready yet, where it did nothing, and the offer stays.
TEST_F(HardBotOffers, AVideoOfferWhoseVideoHasGoneSaysSoAtTheTapAndStays) {
    // The offer comes with the stand-in's video; the phone's own never loads.
    NoPhoneAdLoads();
    StartDueSwapsForAVideo();
    const int swaps = Swaps();
    const Task<bool> offer = OpenTheOffer();
    UseThePhonesAds();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    TapWithoutAVideo("HardBotOfferDialog/rvButton");
    EXPECT_FALSE(offer.IsCompleted());
    EXPECT_EQ(Swaps(), swaps);
}

TEST_F(HardBotOffers, AVideoWatchedToTheEndGivesTheGoodsAndCountsTheOfferTaken) {
    StartDueSwapsForAVideo();
    const int swaps = Swaps();
    const Task<bool> offer = OpenTheOffer();
    TapOn("HardBotOfferDialog/rvButton");
    TapOn("ConfirmDialog/confirmButton");
    TapOn("IAPCelebrationDialog/clickCatch");

    EXPECT_TRUE(Await(offer));
    EXPECT_EQ(Swaps(), swaps + 2);
    const auto views = _stats.Of(StatsAction::hard_labeled_view_offer);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views.front().at(StatsProp::type), StatValue("rv"));
    EXPECT_EQ(views.front().at(StatsProp::accepted), StatValue(true));
}

// The goods of a watched video are saved as they are given: a crash a moment later keeps them.
TEST_F(HardBotOffers, AVideoOffersGoodsOutliveACrashAMomentAfterIt) {
    StartDueSwapsForAVideo();
    const int swaps = Swaps();
    WrapErrors(OpenTheOffer());
    SaveASecondAgo();
    TapOn("HardBotOfferDialog/rvButton");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("IAPCelebrationDialog/clickCatch");
    ASSERT_EQ(Swaps(), swaps + 2);
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Swaps(), swaps + 2);
    EXPECT_EQ(Player().GetCounterValue("hard_bot_offer"), 0) << "used up with the goods";
}

// A store offer gives what its product gives: the offer's own goods are for the gem and video offers.
TEST_F(HardBotOffers, AStoreOfferGivesWhatItsProductGivesAndNotTheOffersOwnGoods) {
    StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Iap", "iapEtid": "e_iap_low_gems_bundle",
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 2, "grantSubjectId": "e_resource_skip_its"}]}])");
    SetGems(5);
    const int tickets = Tickets();
    SkipFirstTimeMatches();
    const Task<bool> offer = HardBotOfferDialog::Display(false, StartBotDuel());
    WaitFor("HardBotOfferDialog");
    TapOn("HardBotOfferDialog/iapButton");
    TapOn("StorePurchaseSheet/buyButton");
    TapOn("IAPCelebrationDialog/clickCatch");

    EXPECT_TRUE(Await(offer));
    EXPECT_EQ(Purchases(), Bought{"e_iap_low_gems_bundle"});
    EXPECT_EQ(Gems(), 5 + 120);
    EXPECT_EQ(Tickets(), tickets);
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog")) << "one celebration, the product's";
}

TEST_F(HardBotOffers, WithoutEnoughGemsTheGemOfferLeadsToMoreGemsAndChargesNothing) {
    StartDueAHardBot(R"([{"offerType": "HardBotOfferType_Gems", "gemPrice": 15,
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_swap"}]}])");
    SetGems(14);
    SkipFirstTimeMatches();
    const Task<bool> offer = HardBotOfferDialog::Display(true, StartBotDuel());
    WaitFor("HardBotOfferDialog");
    TapOn("HardBotOfferDialog/gemButton");
    WaitFor("ShopDialog");
    EXPECT_EQ(Gems(), 14);
    PressBack();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("HardBotOfferDialog"));
    EXPECT_FALSE(offer.IsCompleted());
}

} // namespace
} // namespace glimmer::test
