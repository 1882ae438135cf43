#include "support/game/JourneyTest.h"

#include "app/MainGame.h"
#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/analytics/Attribution.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/SubscriptionCommands.h"
#include "common/Culture.h"
#include "common/DeploymentSettings.h"
#include "common/Text.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "events/ViewEventBus.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "platform/Clipboard.h"
#include "platform/ads/AttributionSdk.h"
#include "platform/store/DesktopStore.h"
#include "services/account/UserAccountManager.h"
#include "services/storage/StorageManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Rewards.h"
#include "support/game/Spoken.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/shop/RemoveAdsForeverBundleDialog.h"
#include "ui/shop/ShopDialog.h"
#include "ui/subscriptions/RenewSubscriptionDialog.h"
#include "ui/subscriptions/SubscriberRewardsDialog.h"
#include "ui/subscriptions/SubscriptionInformationDialog.h"
#include "ui/subscriptions/SubscriptionSignupFlow.h"

namespace glimmer::test {
namespace {

using Answer = DesktopStore::Answer;

constexpr int SmallGems = 600001;

class StoreJourney : public JourneyTest {
protected:
    StoreJourney() { KeepFeaturesOff(); }

    static DesktopStore& Desk() { return StandIn<DesktopStore>(); }
    static int Gems() { return Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now()); }

    /// A German store that fails its first answer and answers when the test lets it, with the game started before.
    void StartBeforeAGermanStoreAnswers() {
        Desk().PricesOf = "de_DE";
        SetVariant("iap_init_retry", 1);
        Desk().InitFailure = StoreInitFailure::PurchasingUnavailable;
        Start();
        ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    }
    void LetTheStoreAnswer() {
        Desk().InitFailure.reset();
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        RunFrames();
        EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    }

    /// Opens the care package that a VIP finds on arriving; false when dialogs stay open.
    static bool OpenTheCarePackage() {
        return RunUntil([] {
            for (const char* button : {"ChestOverlayDialog/openButton", "ChestOverlayDialog/tapToContinueButton",
                                       "ChestOverlayDialog/collectButton"}) {
                if (IsShowing(button)) {
                    TapOn(button);
                }
            }
            RunFor(0.5s);
            return !ServiceLocator::UI->IsDialogOpen();
        });
    }

    /// The shop opened with every view built, so that its tabs are in place to be tapped.
    static Task<ShopPurchaseResult> OpenTheShop() {
        Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "journey");
        WaitFor("ShopDialog");
        RunFor(1s);
        FindView<ShopDialog>()->BuildAllViews();
        RunFor(1s);
        return shop;
    }

    static GameObject& SubscriptionTab() {
        for (const Ref<TabButton>& button :
             FindView<ShopDialog>()->GetComponentInChildren<TabContainer>()->TabButtons()) {
            if (button->TabName == "subscription") {
                return *button;
            }
        }
        throw std::runtime_error("The shop has no subscription tab");
    }

    /// A plan that the store delivers on another path than the screen that shows, as from another device.
    static void ActivateAPlanElsewhere() {
        Run(ActivateSubscriptionCommand::Create(
            {.EntityTemplateId = KnownETs::IapVipMonthly01, .ExpiresDate = GameTime::Now().AddDays(30)}));
        RunFor(1s);
    }

    static Task<PurchaseResult> BuySmallGems() {
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        const game::EntityTemplate& product = *ServiceLocator::IapManager->GetPurchaseableItem(SmallGems);
        return ServiceLocator::IapManager->PurchaseConsumable(product, "shop");
    }
};

TEST_F(StoreJourney, TheSheetAsksForThePriceAndOnlyABuyPays) {
    Start();
    const int gems = Gems();
    const Task<PurchaseResult> cancelled = BuySmallGems();
    WaitFor("StorePurchaseSheet");
    EXPECT_NE(VisibleText().find("Buy the Pouch of Gems for $4.99?"), std::string::npos) << VisibleText();
    // The sheet takes the back key: the game under it hears nothing, not even the offer to quit.
    PressBack();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("StorePurchaseSheet"));
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    TapOn("StorePurchaseSheet/cancelButton");
    EXPECT_EQ(Await(cancelled).ErrorReason, "UserCancelled");
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Record().lifetime_spend_cents(), 0);

    const Task<PurchaseResult> bought = BuySmallGems();
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(bought).Successful);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);

    // Saved at once: a crash right after loses nothing.
    Kill();
    Start();
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
}

// A restart that waits for a moment that cuts nothing, as at the turn of a day that brought new content, waits while
// the store's sheet is up and until the purchase is paid.
TEST_F(StoreJourney, ARestartThatIsDueWaitsUntilThePurchaseIsPaid) {
    Start();
    const int gems = Gems();
    const std::string session = GameSession::Current->SessionId;
    const Task<PurchaseResult> bought = BuySmallGems();
    WaitFor("StorePurchaseSheet");
    MainGame::Instance->RestartWhenNothingIsCut();
    RunFor(10s);
    EXPECT_EQ(GameSession::Current->SessionId, session);
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(bought).Successful);
    EXPECT_EQ(Gems(), gems + 300);
    ASSERT_TRUE(RunUntil([&] { return GameSession::Current->SessionId != session; }, 10s));
    WaitUntilLoaded();
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
}

TEST_F(StoreJourney, APurchaseCutOffByACrashIsGrantedOnceAtTheNextStart) {
    Start();
    const int gems = Gems();
    Desk().ScriptedAnswers = {Answer::Lose};
    WrapErrors(BuySmallGems());
    RunFor(1s);
    ASSERT_EQ(Desk().Open().size(), 1);

    Kill();
    Start();
    EXPECT_TRUE(RunUntil([] { return Desk().Open().empty(); }));
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99)) << "the revenue is reported once it is booked";

    Kill();
    Start();
    Desk().DeliverAgain(Desk().Paid.front());
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    EXPECT_FALSE(TookRevenue(AdjustEvent::purchase));
}

// The player buys on the phone a moment after their tablet has started and taken the save: the phone, stopped, books
// nothing over the tablet's copy and leaves the store's transaction open, and the device that goes on pays it once,
// with what the tablet kept, however often the store delivers it.
TEST_F(StoreJourney, APurchaseOnAPhoneWhoseSaveTheTabletTookIsPaidOnceWhereThePlayerGoesOn) {
    UseDevice("phone");
    Start();
    ShareAccountWith("tablet");
    const int gems = Gems();
    // The tablet's start takes the storage session, as that device.
    const auto tablet = std::make_shared<StorageManager>();
    ServiceSession session = ServiceLocator::UserAccountManager->Session();
    session.DeviceId = "3f6c1a2e5b7d4e8f9a1b2c3d4e5f6a72";
    ASSERT_TRUE(Await(tablet->Init(session, /*useStorageSession=*/true)));
    ASSERT_TRUE(IsShowing("sessionPanicPopup"));
    _sandbox.TakeErrors("Storage session became invalid");

    Desk().ScriptedAnswers = {Answer::Succeed};
    const Task<PurchaseResult> bought = BuySmallGems();
    RunFor(2s);
    ASSERT_TRUE(bought.IsCompleted());
    EXPECT_TRUE(bought.IsCancelled() || !bought.Result().Successful) << "nothing is booked where the save is not held";
    EXPECT_EQ(Desk().Open().size(), 1u);
    _sandbox.TakeErrors("");
    Kill();

    // The store that holds the open transaction delivers it to the device that now goes on, which pays it.
    SwitchTo("tablet");
    EXPECT_TRUE(RunUntil([] { return Desk().Open().empty(); }));
    EXPECT_EQ(Gems(), gems + 300);
    Run(SetFlagCommand::Create({.FlagName = "tablet played", .FlagValue = 1}));
    Quit();

    SwitchTo("phone");
    Desk().DeliverAgain(Desk().Paid.front());
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 300);
    EXPECT_EQ(Player().GetFlag("tablet played"), 1);
    EXPECT_EQ(Record().lifetime_spend_cents(), 499);
    Kill();
    Start();
    EXPECT_EQ(Gems(), gems + 300);
}

TEST_F(StoreJourney, APlanCutOffByACrashIsRecordedAtTheNextStartAndReportedAsBegun) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    Desk().ScriptedAnswers = {Answer::Lose};
    WrapErrors(ServiceLocator::IapManager->PurchaseSubscription(
        *ServiceLocator::IapManager->GetPurchaseableItem(KnownETs::IapVipWeekly01), "shop"));
    RunFor(1s);
    Kill();

    Start();
    ASSERT_TRUE(RunUntil([] { return Player().IsSubscriptionActive(); }));
    // The weekly plan begins with three free days.
    const auto& sent = StandIn<DesktopAttribution>().Events;
    EXPECT_EQ(std::ranges::count(sent, std::string_view(AdjustEvent::sub_trial), &AttributionSdk::Event::Token), 1);
}

/// Refusing the plans, with the second offer switched on and the player past the games that unlock it.
class SecondOfferJourney : public StoreJourney {
protected:
    SecondOfferJourney() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        SubscriptionSignupFlow::SecondOfferEnabled = true;
    }
    ~SecondOfferJourney() override { SubscriptionSignupFlow::SecondOfferEnabled = false; }

    static int Declines() { return Player().GetFlag(SubscriptionSignupFlow::DeclineFlag); }
    static const game::LTOState* State(std::string_view offer) { return FindLtoState(Player(), Etid(offer)); }
    static int GemsHeld() { return Player().GetResourceValue(Etid("e_resource_gems"), GameTime::Now()); }

    /// Begins the flow on the three plans and closes them.
    static Task<bool> RefuseThePlans() {
        EXPECT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
        Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
        WaitFor("SubscriptionSignupMultiDialog");
        RunFor(1s);
        TapOn("SubscriptionSignupMultiDialog/closeButton");
        RunFor(1s);
        return signUp;
    }
};

TEST_F(SecondOfferJourney, ARefusalStartsTheVariantsOfferWhosePurchaseLeavesThePlayerUnsubscribed) {
    SetVariant("subscription_second_offer_variant_01", 2);
    Start();
    const int gems = GemsHeld();
    const int spent = Record().lifetime_spend_cents();
    const Task<bool> signUp = RefuseThePlans();
    WaitFor("LTOPromptDialog");
    EXPECT_NE(VisibleText().find("Not ready for the VIP Club?"), std::string::npos) << VisibleText();
    EXPECT_EQ(Declines(), 1);
    ASSERT_TRUE(State("e_lto_secondary_offer_03"));
    EXPECT_FALSE(State("e_lto_secondary_offer_03")->marked_finished());
    EXPECT_FALSE(State("e_lto_secondary_offer_01"));

    DoubleTapOn("LTOPromptDialog/purchaseButton");
    TapOn("StorePurchaseSheet/buyButton");
    RunFor(3s);
    TapOn("IAPCelebrationDialog");
    RunFor(2s);
    // Bought, the treat answers the flow, which still answers that the player did not subscribe.
    EXPECT_FALSE(Await(signUp));
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 9.99));
    EXPECT_FALSE(Player().IsSubscriptionActive());
    EXPECT_EQ(GemsHeld(), gems + 1400);
    EXPECT_EQ(Record().lifetime_spend_cents(), spent + 999);
    EXPECT_EQ(Desk().Paid.size(), 1u);
    EXPECT_EQ(State("e_lto_secondary_offer_03")->completion_count(), 1);
}

// A plan that becomes the player's on another path (a purchase that the store redelivers, another device) while the
// plans show takes them away: the player is a subscriber, the sign-up answers so, and no refusal is counted nor a
// second offer made, where the plans stayed on offer and a tap bought a second plan.
TEST_F(SecondOfferJourney, APlanActivatedElsewhereWhileThePlansShowClosesThemWithoutASecondOffer) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    ActivateAPlanElsewhere();
    EXPECT_FALSE(IsShowing("SubscriptionSignupMultiDialog"));
    EXPECT_TRUE(Await(signUp));
    EXPECT_FALSE(IsShowing("LTOPromptDialog"));
    EXPECT_EQ(Declines(), 0);
    EXPECT_TRUE(Desk().Paid.empty());
}

TEST_F(SecondOfferJourney, WithoutTheFeatureARefusalIsOnlyCounted) {
    UseContent({FeatureGate("e_feature_subscription_secondary_offer", false)});
    Start();
    EXPECT_FALSE(Await(RefuseThePlans()));
    EXPECT_FALSE(IsShowing("LTOPromptDialog"));
    EXPECT_EQ(Declines(), 1);
    EXPECT_FALSE(State("e_lto_secondary_offer_01"));
    EXPECT_TRUE(Desk().Paid.empty());
}

TEST_F(SecondOfferJourney, AnOfferTemplateWithoutItsOfferIsReportedAndNothingStarts) {
    UseContent({R"({"entityTemplateId": "e_lto_secondary_offer_01", "components": {"lto": null}})"});
    Start();
    EXPECT_FALSE(Await(RefuseThePlans()));
    EXPECT_TRUE(TookError("Wanted to display a secondary offer but it had no LTO component? e_lto_secondary_offer_01"));
    EXPECT_FALSE(IsShowing("LTOPromptDialog"));
    EXPECT_EQ(Declines(), 1);
    EXPECT_FALSE(State("e_lto_secondary_offer_01"));
}

/// Taps the chest open and away, and tells whether one was there.
bool OpenTheChest() {
    if (!RunUntil([] { return IsShowing("ChestOverlayDialog"); }, 5s)) {
        return false;
    }
    return RunUntil([] {
        if (IsShowing("ChestOverlayDialog")) {
            TapAt({0, -800});
            RunFor(0.5s);
        }
        return !IsShowing("ChestOverlayDialog");
    });
}

// The weekly plan's free days read "3-day free trial!" unless the sign-up's layout words them its own way.
TEST_F(StoreJourney, TheSignUpsLayoutMayWordTheWeeklyPlansFreeDaysItsOwnWay) {
    AddAsset("UI/Dialogs/SubscriptionSignupMultiDialog.qml", R"(import Kit
        DialogFrame {
            Script { name: "SubscriptionSignupMultiDialog"; property string weeklyPromoPeriodLocKey: "lto_half_off" }
            Label { id: bannerTextLabel } Label { id: rewardsNameText } Label { id: rewardsTimingText }
            Item { id: weeklyButton } Item { id: monthlyButton } Item { id: annualButton } Item { id: continueButton }
            Item { id: weeklySelected } Item { id: weeklyUnselected } Item { id: monthlySelected }
            Item { id: monthlyUnselected } Item { id: annualSelected } Item { id: annualUnselected }
            Label { id: weeklyPrice } Label { id: monthlyPrice } Label { id: annualPrice } Label { id: weeklyPromoPeriod }
            Item { id: disclaimerSection; Label { id: disclaimerText } }
            Item { id: bundleItems }
        })");
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    WrapErrors(SubscriptionSignupFlow::Begin(false));
    EXPECT_EQ(WaitFor("SubscriptionSignupMultiDialog/weeklyPromoPeriod").GetComponent<TextLabel>()->Text(),
              Loc::alize(LocalizationSheet::IAPLocalizationSheet, "lto_half_off"));
}

TEST_F(StoreJourney, ASubscriberOpensAGoldChestEachDayUntilTheSubscriptionEnds) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("SubscriptionSignupMultiDialog/weeklySelected"));
    EXPECT_FALSE(IsShowing("SubscriptionSignupMultiDialog/monthlySelected"));
    const int gems = Gems();
    DoubleTapOn("SubscriptionSignupMultiDialog/continueButton");
    WaitFor("StorePurchaseSheet");
    RunFor(0.5s);
    EXPECT_EQ(Desk().Purchases.size(), 1);
    EXPECT_NE(VisibleText().find("$2.99"), std::string::npos) << VisibleText();
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(signUp));
    EXPECT_TRUE(Player().IsSubscriptionActive());
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).entity_template_id(), KnownETs::IapVipWeekly01);

    // The first package, a gold chest, comes at once.
    EXPECT_TRUE(OpenTheChest());
    EXPECT_GT(Gems(), gems);
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));

    // Three and a half days away: one package, which the lobby hands out by itself, and the next half a day later.
    Relaunch(84h);
    EXPECT_TRUE(OpenTheChest());
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
    PassTime(11h);
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
    PassTime(1h);
    EXPECT_EQ(Player().CheckForSubscriberGrants(GameTime::Now()).value().GrantCount, 1);

    // Cancelled in the store, it ends with its week and pays nothing more.
    Desk().CancelSubscription(Desk().Paid.back().StoreId);
    Relaunch(4 * 24h);
    EXPECT_TRUE(RunUntil([] { return !Player().IsSubscriptionActive(); }));
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
    EXPECT_FALSE(Await(SubscriberRewardsDialog::DisplayIfRelevant()));
}

// A game left open for days asks the store again as the day turns, as a start would: a plan cancelled in the store
// ends with its week, and its chest is no longer offered.
TEST_F(StoreJourney, AGameLeftOpenEndsAPlanTheStoreCancelledOnTheDayAfterItsPeriod) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    Desk().ScriptedAnswers = {Answer::Succeed};
    ASSERT_TRUE(Await(ServiceLocator::IapManager->PurchaseSubscription(
        Player().RequireEntityTemplate(KnownETs::IapVipWeekly01), "shop")));
    ASSERT_TRUE(Player().IsSubscriptionActive());
    Desk().CancelSubscription(Desk().Paid.back().StoreId);

    // Started again on the plan's fifth day, the game stays open past its end.
    Relaunch(5 * 24h);
    PassTime(24h);
    RunFor(5s);
    EXPECT_TRUE(Player().IsSubscriptionActive()) << "the week it was paid for still runs";
    PassTime(2 * 24h);
    EXPECT_TRUE(RunUntil([] { return !Player().IsSubscriptionActive(); }, 60s));
    EXPECT_FALSE(Logged("Restarting game")) << "the plan ended in the run that saw its end";
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
    EXPECT_FALSE(Await(SubscriberRewardsDialog::DisplayIfRelevant()));
}

TEST_F(StoreJourney, WhileThePurchaseIsOpenTheBackKeyLeavesTheSignUpWhichAnswersWhatWasBought) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    Object owner;
    int activated = 0;
    ServiceLocator::ViewEvents->Subscribe<game::SubscriptionActivatedViewEvent>(
        &owner, [&activated](const game::SubscriptionActivatedViewEvent&) { ++activated; });

    // The sheet is up: it takes the key.
    const Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    WaitFor("StorePurchaseSheet");
    PressBack();
    RunFor(1s);
    EXPECT_TRUE(IsShowing("StorePurchaseSheet"));
    EXPECT_TRUE(IsShowing("SubscriptionSignupMultiDialog"));
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(signUp));
    EXPECT_TRUE(Player().IsSubscriptionActive());
    EXPECT_EQ(activated, 1);
    // The care package comes at once.
    EXPECT_TRUE(OpenTheChest());

    // The store answers without a sheet: the prompt holds the key until it knows.
    const Task<bool> again = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    Desk().ScriptedAnswers = {Answer::Succeed};
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    PressBack();
    EXPECT_TRUE(Await(again));
    EXPECT_EQ(activated, 2);
    EXPECT_EQ(Record().subscriptions().active_subscriptions_size(), 2);
}

/// Where a finger can tap the link to `address` in the text, scrolling the text up as a player would until it shows.
std::optional<Vector2> ScrollToLink(std::string_view textPath, std::string_view panelPath, const std::string& address) {
    const Ref<TextLabel> text = WaitFor(textPath).GetComponent<TextLabel>();
    const Rect panel = WaitFor(panelPath).WorldRect();
    for (int drag = 0; drag < 20; ++drag) {
        for (float y = panel.Max().Y - 4; y > panel.Min.Y; y -= 6) {
            for (float x = panel.Min.X + 4; x < panel.Max().X; x += 6) {
                const Ref<GameObject> hit = Input::ObjectAt({x, y});
                if (hit && hit->IsChildOf(*text) && text->LinkAt({x, y}) == address) {
                    return Vector2{x, y};
                }
            }
        }
        // Slowly at its end, so that the text does not fly on past the link.
        const Vector2 from = panel.Center() - Vector2{0, panel.Size.Y / 8};
        const Vector2 to = panel.Center() + Vector2{0, panel.Size.Y / 8};
        Drag({from, to, to + Vector2{0, 1}, to + Vector2{0, 2}});
        RunFor(1s);
    }
    return std::nullopt;
}

/// Taps the privacy link of the legal text in the panel, which no browser takes here, then copies it from the hand-off
/// and closes that.
void CopyThePrivacyLinkAndClose(std::string_view textPath, std::string_view panelPath) {
    RunFor(1s);
    const std::string privacy = DeploymentSettings::Current().PrivacyPolicyUrl;
    const std::optional<Vector2> link = ScrollToLink(textPath, panelPath, privacy);
    ASSERT_TRUE(link) << "no link to " << privacy;
    TapAt(*link);
    EXPECT_THAT(VisibleText(WaitFor("HandOffDialog")), testing::HasSubstr(privacy));
    TapOn("HandOffDialog/copyButton");
    EXPECT_EQ(Clipboard::Text(), privacy);
    EXPECT_THAT(VisibleText(WaitFor("HandOffDialog/copyButton")), testing::HasSubstr("Copied!"));
    TapOn("HandOffDialog/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("HandOffDialog"));
}

// The sign-up stands on the system layer, and the renewal prompt on the system canvas, no dialog of the stack. The
// hand-off of a link of their legal texts opens over each and takes the taps that it shows; once it is closed, the
// prompt under it takes them again.
TEST_F(StoreJourney, ALinkOfTheSignUpsLegalTextIsCopiedAndClosedOverItAndTheSignUpGoesOn) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    CopyThePrivacyLinkAndClose("SubscriptionSignupMultiDialog/disclaimerText",
                               "SubscriptionSignupMultiDialog/disclaimerSection");
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(signUp));
    EXPECT_TRUE(Player().IsSubscriptionActive());
}

// The one plan's sign-up and the renewal prompt go too as a plan becomes the player's elsewhere; the renewal answers
// that it bought nothing, and the store is never asked.
TEST_F(StoreJourney, TheSinglePlansSignUpGoesAsAPlanIsActivatedElsewhere) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> signUp =
        SubscriptionSignupFlow::Begin(false, Player().Templates().GetEntityTemplateName(KnownETs::IapVipWeekly01));
    WaitFor("SubscriptionSignupSlimDialog");
    ActivateAPlanElsewhere();
    EXPECT_FALSE(IsShowing("SubscriptionSignupSlimDialog"));
    EXPECT_TRUE(Await(signUp));
    EXPECT_FALSE(IsShowing("SubscriptionCelebrationSplash"));
    EXPECT_TRUE(Desk().Paid.empty());
}

// The one plan's sign-up is left by the back key as by its close button: it is heard going, the flow answers that
// nothing was bought, with nothing celebrated, and the banner is given back as it was.
TEST_F(StoreJourney, TheSinglePlansSignUpLeftByTheBackKeyOrItsCloseButtonAnswersThatNothingWasBought) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    Object listener;
    std::vector<std::string> sounds;
    Audio::SoundPlayed.Subscribe(&listener, [&sounds](const std::string& name, float) { sounds.push_back(name); });
    const std::string weekly = Player().Templates().GetEntityTemplateName(KnownETs::IapVipWeekly01);
    for (const bool byTheBackKey : {true, false}) {
        SCOPED_TRACE(byTheBackKey ? "the back key" : "the close button");
        const bool wasSuppressed = MainAdBanner::Instance && MainAdBanner::Instance->Suppress();
        const Task<bool> signUp = SubscriptionSignupFlow::Begin(false, weekly);
        WaitFor("SubscriptionSignupSlimDialog");
        RunFor(1s);
        sounds.clear();
        if (byTheBackKey) {
            PressBack();
        } else {
            TapOn("SubscriptionSignupSlimDialog/closeButton");
        }
        RunFor(1s);
        EXPECT_FALSE(IsShowing("SubscriptionSignupSlimDialog"));
        EXPECT_FALSE(Await(signUp));
        EXPECT_THAT(sounds, testing::Contains("PopupClose"));
        EXPECT_FALSE(IsShowing("SubscriptionCelebrationSplash"));
        if (MainAdBanner::Instance) {
            EXPECT_EQ(MainAdBanner::Instance->Suppress(), wasSuppressed);
        }
    }
    EXPECT_TRUE(Desk().Paid.empty());
    EXPECT_FALSE(Player().IsSubscriptionActive());
}

TEST_F(StoreJourney, TheRenewalPromptGoesAsAPlanIsActivatedElsewhere) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> renewed =
        RenewSubscriptionDialog::Begin(Player().RequireEntityTemplate(KnownETs::IapVipMonthly01));
    WaitFor("RenewSubscriptionDialog");
    ActivateAPlanElsewhere();
    EXPECT_FALSE(IsShowing("RenewSubscriptionDialog"));
    EXPECT_FALSE(Await(renewed));
    EXPECT_TRUE(Desk().Paid.empty());
}

TEST_F(StoreJourney, ALinkOfTheRenewalPromptsLegalTextIsCopiedAndClosedOverItAndThePromptGoesOn) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<bool> renewed =
        RenewSubscriptionDialog::Begin(Player().RequireEntityTemplate(KnownETs::IapVipMonthly01));
    WaitFor("RenewSubscriptionDialog");
    CopyThePrivacyLinkAndClose("RenewSubscriptionDialog/disclaimerTextLabel",
                               "RenewSubscriptionDialog/disclaimerSection");
    TapOn("RenewSubscriptionDialog/subscribeButton");
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(renewed));
    EXPECT_TRUE(TookRevenue(AdjustEvent::subscription_revenue, 9.99));
}

// Offered before the store has answered, the renewal prompt names the plan's listed price, and the store's once it has,
// in its price and its legal text alike: it kept the listed price, while the store would have charged its own.
TEST_F(StoreJourney, TheRenewalPromptNamesTheStoresPriceOnceTheStoreHasAnswered) {
    ASSERT_NO_FATAL_FAILURE(StartBeforeAGermanStoreAnswers());
    const Task<bool> renewed =
        RenewSubscriptionDialog::Begin(Player().RequireEntityTemplate(KnownETs::IapVipMonthly01));
    const auto textOf = [](std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(textOf("RenewSubscriptionDialog/promotionDurationTextLabel"), "$9.99 per month");
    EXPECT_THAT(textOf("RenewSubscriptionDialog/disclaimerTextLabel"), testing::StartsWith("$9.99 per month."));

    ASSERT_NO_FATAL_FAILURE(LetTheStoreAnswer());
    EXPECT_EQ(textOf("RenewSubscriptionDialog/promotionDurationTextLabel"), "9,99\u00A0€ per month");
    EXPECT_THAT(textOf("RenewSubscriptionDialog/disclaimerTextLabel"), testing::StartsWith("9,99\u00A0€ per month."));
    EXPECT_FALSE(renewed.IsCompleted());
}

/// Scrolled as far as it goes, the legal text's box shows its last line, with the link to the terms, at its foot: the
/// text's closing line breaks leave no empty box below it.
bool EndsAtTheFootOfItsBox(std::string_view textPath) {
    const Ref<TextLabel> text = WaitFor(textPath).GetComponent<TextLabel>();
    const Ref<ScrollView> scroller = WaitFor(textPath).GetComponentInParent<ScrollView>();
    EXPECT_TRUE(text && scroller);
    if (!text || !scroller) {
        return false;
    }
    scroller->SetNormalizedPosition(1);
    RunFor(0.5s);
    const Rect box = scroller->WorldRect();
    const std::string terms = DeploymentSettings::Current().TermsOfServiceUrl;
    // One line of the text's size, and a little of the room between lines, up from the box's foot.
    const float lastLine = 1.6f * text->Get<float>("size");
    for (float y = box.Min.Y + 1; y < box.Min.Y + lastLine; y += 2) {
        for (float x = box.Min.X + 1; x < box.Max().X; x += 3) {
            if (text->LinkAt({x, y}) == terms) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(StoreJourney, TheLegalTextsBoxStopsAtItsLastLineAndAnotherPlansTextOpensAtItsStart) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    // The sign-up opens on the weekly plan, whose text begins with its free days; the prompt offers the monthly, which
    // has none.
    const Task<bool> signUp = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    RunFor(1s);
    const Ref<TextLabel> text = WaitFor("SubscriptionSignupMultiDialog/disclaimerText").GetComponent<TextLabel>();
    EXPECT_TRUE(text->Text().ends_with("<br><br><br><br><br><br><br><br><br>")) << "the terms keep their closing lines";
    EXPECT_TRUE(EndsAtTheFootOfItsBox("SubscriptionSignupMultiDialog/disclaimerText"));
    TapOn("SubscriptionSignupMultiDialog/annualButton");
    RunFor(1s);
    EXPECT_EQ(text->GetComponentInParent<ScrollView>()->ScrollPosition(), 0)
        << "the new plan's terms open at their start";
    EXPECT_TRUE(EndsAtTheFootOfItsBox("SubscriptionSignupMultiDialog/disclaimerText"));
    TapOn("SubscriptionSignupMultiDialog/closeButton");
    EXPECT_FALSE(Await(signUp));

    const Task<bool> renewed =
        RenewSubscriptionDialog::Begin(Player().RequireEntityTemplate(KnownETs::IapVipMonthly01));
    WaitFor("RenewSubscriptionDialog");
    RunFor(1s);
    EXPECT_TRUE(EndsAtTheFootOfItsBox("RenewSubscriptionDialog/disclaimerTextLabel"));
    TapOn("RenewSubscriptionDialog/closeButton");
    EXPECT_FALSE(Await(renewed));
}

/// What the store's sheet says of each plan, in a language of the player's.
struct SheetWords {
    std::string Locale;
    /// The weekly plan, which begins with three free days.
    std::string Weekly, WeeklyTerms, SignUpTerms;
    /// The monthly plan, paid from its first day.
    std::string Monthly, MonthlyTerms;
    std::string NothingToday, MonthToday;
    /// A word that only a free trial brings.
    std::string Free;
    /// The question of the sheet of the smallest gems.
    std::string Gems;

    friend void PrintTo(const SheetWords& words, std::ostream* out) { *out << words.Locale; }
};

class StoreSheetJourney : public StoreJourney, public testing::WithParamInterface<SheetWords> {
protected:
    void StartInTheLanguage() {
        Start();
        if (GetParam().Locale != "en-US") {
            ServiceLocator::Preferences->SetLocale(GetParam().Locale);
            Relaunch();
        }
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    }

    static std::string Sheet() { return VisibleText(WaitFor("StorePurchaseSheet")); }
};

TEST_P(StoreSheetJourney, TheSheetOfAPlanSaysItsFreeDaysItsPriceAndWhatIsChargedToday) {
    const SheetWords& words = GetParam();
    StartInTheLanguage();
    const game::EntityTemplate& weekly = Player().RequireEntityTemplate(KnownETs::IapVipWeekly01);

    // The sign-up opens on the weekly plan, and the sheet says the same free days and price as its terms.
    const Task<bool> trial = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    EXPECT_THAT(VisibleText(), testing::HasSubstr(words.SignUpTerms));
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.Weekly));
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.WeeklyTerms));
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.NothingToday));
    TapOn("StorePurchaseSheet/cancelButton");
    EXPECT_FALSE(Await(trial));

    // The monthly plan says only its price, all of it charged today.
    const Task<bool> paid = SubscriptionSignupFlow::Begin(false);
    WaitFor("SubscriptionSignupMultiDialog");
    TapOn("SubscriptionSignupMultiDialog/monthlyButton");
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.Monthly));
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.MonthlyTerms));
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.MonthToday));
    EXPECT_THAT(Sheet(), testing::Not(testing::HasSubstr(words.Free)));
    TapOn("StorePurchaseSheet/cancelButton");
    EXPECT_FALSE(Await(paid));
    EXPECT_TRUE(Desk().Paid.empty());

    // The renewal prompt offers the weekly plan on the same terms, and its sheet buys it.
    const Task<bool> renewed = RenewSubscriptionDialog::Begin(weekly);
    WaitFor("RenewSubscriptionDialog");
    TapOn("RenewSubscriptionDialog/subscribeButton");
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.WeeklyTerms));
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.NothingToday));
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(renewed));
    ASSERT_EQ(Desk().Paid.size(), 1);
    ASSERT_EQ(Record().subscriptions().active_subscriptions_size(), 1);
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).entity_template_id(), KnownETs::IapVipWeekly01);

    // A purchase is asked for by the product's name as the question takes it.
    const Task<PurchaseResult> gems = BuySmallGems();
    EXPECT_THAT(Sheet(), testing::HasSubstr(words.Gems));
    TapOn("StorePurchaseSheet/cancelButton");
    EXPECT_EQ(Await(gems).ErrorReason, "UserCancelled");
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreSheetJourney,
                         testing::Values(SheetWords{.Locale = "en-US",
                                                    .Weekly = "Subscribe to VIP for a week?",
                                                    .WeeklyTerms = "3 days free, then $2.99 a week",
                                                    .SignUpTerms = "3 days free, then $2.99 per week.",
                                                    .Monthly = "Subscribe to VIP for a month?",
                                                    .MonthlyTerms = "$9.99 a month",
                                                    .NothingToday = "Due today: $0.00",
                                                    .MonthToday = "Due today: $9.99",
                                                    .Free = "free",
                                                    .Gems = "Buy the Pouch of Gems for $4.99?"},
                                         // German, French and Spanish name a plan with its article as well.
                                         SheetWords{.Locale = "de",
                                                    .Weekly = "Möchtest du das VIP-Abo für eine Woche abschließen?",
                                                    .WeeklyTerms = "3 Tage gratis, danach $2.99 pro Woche",
                                                    .SignUpTerms = "3 Tage gratis, danach $2.99 pro Woche.",
                                                    .Monthly = "Möchtest du das VIP-Abo für einen Monat abschließen?",
                                                    .MonthlyTerms = "$9.99 pro Monat",
                                                    .NothingToday = "Heute fällig: $0.00",
                                                    .MonthToday = "Heute fällig: $9.99",
                                                    .Free = "gratis",
                                                    .Gems = "Möchtest du den Juwelenbeutel für $4.99 kaufen?"},
                                         SheetWords{.Locale = "fr",
                                                    .Weekly = "Souscrire l'abonnement VIP d'une semaine\u00A0?",
                                                    .WeeklyTerms = "3\u00A0jours gratuits, puis $2.99 par semaine",
                                                    .SignUpTerms = "Essai gratuit de 3 jours, puis $2.99 par semaine.",
                                                    .Monthly = "Souscrire l'abonnement VIP d'un mois\u00A0?",
                                                    .MonthlyTerms = "$9.99 par mois",
                                                    .NothingToday = "À payer aujourd'hui\u00A0: $0.00",
                                                    .MonthToday = "À payer aujourd'hui\u00A0: $9.99",
                                                    .Free = "gratuit",
                                                    .Gems = "Acheter la Bourse de gemmes pour $4.99\u00A0?"},
                                         SheetWords{.Locale = "es",
                                                    .Weekly = "¿Contratar la suscripción VIP de una semana?",
                                                    .WeeklyTerms = "3 días gratis, después $2.99 por semana",
                                                    .SignUpTerms = "3 días gratis, después $2.99 por semana.",
                                                    .Monthly = "¿Contratar la suscripción VIP de un mes?",
                                                    .MonthlyTerms = "$9.99 por mes",
                                                    .NothingToday = "A pagar hoy: $0.00",
                                                    .MonthToday = "A pagar hoy: $9.99",
                                                    .Free = "gratis",
                                                    .Gems = "¿Comprar la Bolsita de gemas por $4.99?"}),
                         [](const testing::TestParamInfo<SheetWords>& info) {
                             return ReplaceAll(info.param.Locale, "-", "");
                         });

/// The terms name each plan's price as the store writes it, here a German store's, whatever the game's language; opened
/// before the store has answered, they name the listed prices and then the store's, where they kept the listed ones
/// until they were opened again.
TEST_F(StoreJourney, TheSubscriptionTermsNameEachPlansPriceAsTheStoreWritesIt) {
    ASSERT_NO_FATAL_FAILURE(StartBeforeAGermanStoreAnswers());
    SubscriptionInformationDialog::Display();
    const auto terms = [] {
        return WaitFor("SubscriptionInformationDialog/mainTextLabel").GetComponent<TextLabel>()->Text();
    };
    EXPECT_THAT(terms(), testing::HasSubstr("The plans cost $2.99/week, $9.99/month, $49.99/year, or the same"));

    ASSERT_NO_FATAL_FAILURE(LetTheStoreAnswer());
    EXPECT_THAT(terms(), testing::HasSubstr("The plans cost 2,99\u00A0€/week, 9,99\u00A0€/month, 49,99\u00A0€/year, "
                                            "or the same price tier in your own money."));
}

// Opened before the store has answered, the ad break names the weekly plan's listed price and the store's once it has,
// and the bundle without ads says "Buy" and then the store's prices, where each kept what it drew at first.
TEST_F(StoreJourney, TheAdBreakAndTheBundleWithoutAdsNameTheStoresPricesOnceTheStoreHasAnswered) {
    SetVariant("itt_interrupt", 2);
    ASSERT_NO_FATAL_FAILURE(StartBeforeAGermanStoreAnswers());
    const auto textOf = [](std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); };
    const Task<bool> bundle = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false);
    EXPECT_EQ(textOf("RemoveAdsForeverBundleDialog/priceText"), "Buy");
    EXPECT_EQ(textOf("RemoveAdsForeverBundleDialog/beforeDiscountPrice"), "Was $9.99");
    const Task<bool> adBreak = AdInterruptDialog::Display();
    EXPECT_EQ(textOf("AdInterruptDialog/subCostLabel"), "$2.99/week");

    ASSERT_NO_FATAL_FAILURE(LetTheStoreAnswer());
    ASSERT_TRUE(IsShowing("AdInterruptDialog"));
    EXPECT_EQ(textOf("AdInterruptDialog/subCostLabel"), "2,99\u00A0€/week");
    EXPECT_FALSE(Await(adBreak, 10s));
    EXPECT_EQ(textOf("RemoveAdsForeverBundleDialog/priceText"), "4,99\u00A0€");
    EXPECT_EQ(textOf("RemoveAdsForeverBundleDialog/beforeDiscountPrice"), "Was 9,99\u00A0€");
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    EXPECT_FALSE(Await(bundle));
}

TEST_F(StoreJourney, TheAdBreakOffersTheWeeklyPlanAndCountsOnWhenItIsRefused) {
    SetVariant("itt_interrupt", 2);
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));

    Desk().ScriptedAnswers = {Answer::Cancel};
    const Task<bool> refused = AdInterruptDialog::Display();
    TapOn("AdInterruptDialog/skipButton");
    RunFor(0.5s);
    EXPECT_TRUE(IsShowing("AdInterruptDialog"));
    EXPECT_FALSE(Await(refused, 10s));
    EXPECT_FALSE(Player().IsSubscriptionActive());

    Desk().ScriptedAnswers = {Answer::Succeed};
    const Task<bool> skipped = AdInterruptDialog::Display();
    TapOn("AdInterruptDialog/skipButton");
    WaitFor("SubscriptionCelebrationSplash");
    EXPECT_TRUE(OpenTheChest());
    EXPECT_TRUE(Await(skipped));
    EXPECT_TRUE(Player().IsSubscriptionActive());
}

// With the store not loaded, the ad break's plan says so, where the countdown went on as if nothing had been tapped;
// the break counts on once the player has read it.
TEST_F(StoreJourney, TheAdBreaksPlanSaysSoWhileTheStoreIsNotThere) {
    SetVariant("itt_interrupt", 2);
    Desk().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());

    const Task<bool> skipped = AdInterruptDialog::Display();
    TapOn("AdInterruptDialog/skipButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    RunFor(10s);
    EXPECT_FALSE(skipped.IsCompleted()) << "the break waits while the alert is read";
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(IsShowing("AdInterruptDialog"));
    EXPECT_FALSE(Await(skipped, 10s));
    EXPECT_FALSE(Player().IsSubscriptionActive());
}

TEST_F(StoreJourney, TheRenewalPromptStaysOpenAfterAFailedPurchaseAndAnswersWhetherThePlanWasBought) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const game::EntityTemplate& monthly = Player().RequireEntityTemplate(KnownETs::IapVipMonthly01);

    Desk().ScriptedAnswers = {Answer::Cancel};
    const Task<bool> renewed = RenewSubscriptionDialog::Begin(monthly);
    WaitFor("RenewSubscriptionDialog");
    EXPECT_NE(VisibleText().find("$9.99 per month"), std::string::npos) << VisibleText();
    DoubleTapOn("RenewSubscriptionDialog/subscribeButton");
    RunFor(2s);
    EXPECT_EQ(Desk().Purchases.size(), 1);
    EXPECT_TRUE(IsShowing("RenewSubscriptionDialog"));
    EXPECT_FALSE(renewed.IsCompleted());

    // Another try, on the store's sheet.
    TapOn("RenewSubscriptionDialog/subscribeButton");
    TapOn("StorePurchaseSheet/buyButton");
    EXPECT_TRUE(Await(renewed));
    EXPECT_TRUE(TookRevenue(AdjustEvent::subscription_revenue, 9.99));
    EXPECT_FALSE(IsShowing("RenewSubscriptionDialog"));
    EXPECT_EQ(Desk().Purchases.size(), 2);
    EXPECT_TRUE(Player().IsSubscriptionActive());
    EXPECT_EQ(Record().subscriptions().active_subscriptions(0).entity_template_id(), KnownETs::IapVipMonthly01);

    const Task<bool> closed = RenewSubscriptionDialog::Begin(monthly);
    WaitFor("RenewSubscriptionDialog");
    TapOn("RenewSubscriptionDialog/closeButton");
    EXPECT_FALSE(Await(closed));
    EXPECT_FALSE(IsShowing("RenewSubscriptionDialog"));
    EXPECT_EQ(Desk().Purchases.size(), 2);
}

TEST_F(StoreJourney, TheListOfACarePackageShowsAndCelebratesWhatItsClaimDrewAndClosesAtOnceWhenNothingIsDue) {
    Start();
    // Made a VIP once the lobby is up, which would otherwise hand the package out itself.
    Record().set_gratis_account(true);
    ASSERT_TRUE(Player().CheckForSubscriberGrants(GameTime::Now()));
    const auto balance = [](int resource) { return Player().GetResourceValue(resource, GameTime::Now()); };
    const int rainbows = balance(KnownETs::ResourceTileSetRainbow);
    const int coins = balance(KnownETs::ResourceTileUpgrade);
    const int gems = Gems();
    const int swaps = balance(KnownETs::ResourceSwap);
    const Task<> shown = SubscriberRewardsDialog::DisplayList();
    WaitFor("SubscriberRewardsDialog");
    RunFor(1s);
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
    // What the package's gold chest drew, slot by slot, as the balances took it: not the chest as the content names it.
    const std::string drawn = FormatGrouped(balance(KnownETs::ResourceTileSetRainbow) - rainbows) + "\n" +
                              FormatGrouped(balance(KnownETs::ResourceTileUpgrade) - coins) + "\n" +
                              FormatTimes(Gems() - gems) + "\n" +
                              FormatGrouped(balance(KnownETs::ResourceSwap) - swaps) + "\n";
    EXPECT_GT(Gems(), gems);
    EXPECT_EQ(VisibleText(WaitFor("SubscriberRewardsDialog")),
              "Thank you for being a VIP! Here is your care package.\n" + drawn + "Your VIP rewards\n");
    TapOn("SubscriberRewardsDialog/closeButton");
    Await(shown);
    // The celebration thanks for the same.
    EXPECT_THAT(VisibleText(WaitFor("IAPCelebrationDialog")), testing::HasSubstr(FormatTimes(Gems() - gems)));

    RunFor(1s);
    ASSERT_FALSE(IsShowing("SubscriberRewardsDialog"));
    const Task<> nothingDue = SubscriberRewardsDialog::DisplayList();
    Await(nothingDue);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("SubscriberRewardsDialog"));
    EXPECT_GT(Gems(), gems);
}

// What the care package shows is kept: a crash a moment after its chest or its list opens neither offers the package
// again nor pays it twice.
TEST_F(StoreJourney, ACarePackageIsKeptThroughAKillAsItShows) {
    const struct {
        bool AsList;
        const char* Showing;
    } openers[] = {{false, "ChestOverlayDialog"}, {true, "SubscriberRewardsDialog/quantity"}};
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.Showing);
        Start();
        // Made a VIP once the lobby is up, which would otherwise hand the package out itself.
        Record().set_gratis_account(true);
        Record().clear_subscriber_rewards();
        SaveASecondAgo();
        ASSERT_TRUE(Player().CheckForSubscriberGrants(GameTime::Now()));
        const int gems = Gems();
        if (opener.AsList) {
            WrapErrors(SubscriberRewardsDialog::DisplayList());
        } else {
            WrapErrors(SubscriberRewardsDialog::DisplayIfRelevant());
        }
        WaitFor(opener.Showing);
        const int paid = Gems() - gems;
        ASSERT_GT(paid, 0);
        KillAMillisecondLater();

        Start();
        RunFor(3s);
        EXPECT_FALSE(IsShowing("ChestOverlayDialog")) << "not offered again";
        EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now()));
        EXPECT_EQ(Gems() - gems, paid) << "paid once";
        Quit();
    }
}

// Among the shop's tabs, the subscription's opens the sign-up in the shop's place: left, the shop comes back as it was;
// signed up, the shop closes and tells its opener that something was bought.
TEST_F(StoreJourney, TheShopsSubscriptionTabSignsUpInTheShopsPlaceAndCountsAsAPurchase) {
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    const Task<ShopPurchaseResult> shop = OpenTheShop();
    TapOn(SubscriptionTab());
    WaitFor("SubscriptionSignupMultiDialog");
    EXPECT_FALSE(IsShowing("ShopDialog"));
    TapOn("SubscriptionSignupMultiDialog/closeButton");
    EXPECT_TRUE(RunUntil([] { return IsShowing("ShopDialog"); }));
    EXPECT_FALSE(shop.IsCompleted());

    TapOn(SubscriptionTab());
    EXPECT_FALSE(IsShowing("HomeTabContent/profile/vipCrown"));
    Desk().ScriptedAnswers = {Answer::Succeed};
    TapOn("SubscriptionSignupMultiDialog/continueButton");
    EXPECT_TRUE(Await(shop).DidPurchase);
    EXPECT_TRUE(Player().IsSubscriptionActive());
    EXPECT_TRUE(IsShowing("HomeTabContent/profile/vipCrown")) << "the lobby's badge wears the plan's crown";
}

// While the store has not loaded, the lobby's VIP pill, the shop's subscription tab and the renewal prompt say so, as
// the shop's purchases do, where they did nothing at all; the shop and the prompt stay open under the alert.
TEST_F(StoreJourney, TheSubscriptionsButtonsSaySoWhileTheStoreIsNotThere) {
    GivePlayer(R"({"gratisAccount": true})");
    Desk().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    ASSERT_TRUE(OpenTheCarePackage());

    TapOn("LobbyScreenView/vipButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("SubscriptionSignupMultiDialog"));

    const Task<ShopPurchaseResult> shop = OpenTheShop();
    TapOn(SubscriptionTab());
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("ShopDialog"));
    EXPECT_FALSE(IsShowing("SubscriptionSignupMultiDialog"));
    EXPECT_FALSE(shop.IsCompleted());
    TapOn("ShopDialog/closeButton");
    Await(shop);

    // The renewal prompt's button too, and the prompt stays for another try.
    const Task<bool> renewed =
        RenewSubscriptionDialog::Begin(Player().RequireEntityTemplate(KnownETs::IapVipMonthly01));
    TapOn(WaitFor("RenewSubscriptionDialog/subscribeButton"));
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("RenewSubscriptionDialog"));
    EXPECT_FALSE(renewed.IsCompleted());
    EXPECT_TRUE(Desk().Purchases.empty());
}

class StoreLanguageJourney : public InEachLanguage<StoreJourney> {};

// A store that has loaded without a plan of VIP to sell has the lobby's VIP pill say so, where the tap did nothing.
TEST_P(StoreLanguageJourney, TheVipPillSaysSoWhenTheStoreHasNoPlanToSell) {
    std::vector<std::string> unsold;
    for (const char* plan : {"e_iap_vip_weekly_01", "e_iap_vip_monthly_01", "e_iap_vip_yearly_01"}) {
        unsold.push_back(fmt::format(
            R"({{"entityTemplateId": "{}", "components": {{"iap": {{"subscriptionGroupId": "Retired"}}}}}})", plan));
    }
    UseContent(unsold);
    GivePlayer(R"({"gratisAccount": true})");
    Start();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    ASSERT_TRUE(OpenTheCarePackage());

    TapOn("LobbyScreenView/vipButton");
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("vip_not_on_offer_body")));
    RunFor(1s);
    Look("vip-not-on-offer");
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlertDialog"));
    EXPECT_FALSE(IsShowing("SubscriptionSignupMultiDialog"));
}

// The ad break over the bundle without ads, both opened before the store has answered, speak the language with the
// store's prices once it has.
TEST_P(StoreLanguageJourney, TheAdBreakAndTheBundleWithoutAdsSpeakTheLanguageWithTheStoresPrices) {
    SetVariant("itt_interrupt", 2);
    ASSERT_NO_FATAL_FAILURE(StartBeforeAGermanStoreAnswers());
    const Task<bool> bundle = RemoveAdsForeverBundleDialog::Display(/*autoOpen=*/false);
    WaitFor("RemoveAdsForeverBundleDialog");
    const Task<bool> adBreak = AdInterruptDialog::Display();
    WaitFor("AdInterruptDialog");
    ASSERT_NO_FATAL_FAILURE(LetTheStoreAnswer());
    Look("ad-break-store-price");
    EXPECT_FALSE(Await(adBreak, 10s));
    RunFor(1s);
    EXPECT_EQ(WaitFor("RemoveAdsForeverBundleDialog/priceText").GetComponent<TextLabel>()->Text(), "4,99\u00A0€");
    Look("bundle-without-ads-store-prices");
    TapOn("RemoveAdsForeverBundleDialog/closeButton");
    EXPECT_FALSE(Await(bundle));
}

INSTANTIATE_TEST_SUITE_P(Languages, StoreLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

} // namespace
} // namespace glimmer::test
