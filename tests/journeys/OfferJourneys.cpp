#include "support/game/JourneyTest.h"

#include "base/localization/Loc.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Attribution.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/ui/TextLabel.h"
#include "monetization/iap/IIAPManager.h"
#include "monetization/offers/LTOManager.h"
#include "platform/store/DesktopStore.h"
#include "ui/offers/LTOPromptDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::HasSubstr;

class OfferJourney : public JourneyTest {
protected:
    static constexpr std::string_view Weekend = "e_lto_weekend_gems", LastChance = "e_lto_last_chance_gems",
                                      Triple = "e_lto_triple_pack";

    OfferJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static const game::LTOState* State(std::string_view offer) { return FindLtoState(Player(), Etid(offer)); }
    static std::string TextOf(std::string_view path) { return WaitFor(path).GetComponent<TextLabel>()->Text(); }
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static DesktopStore& Store() { return StandIn<DesktopStore>(); }
    /// Opens the prompt, as the offer's button in the lobby does.
    static Task<bool> Prompt(std::string_view offer) {
        Task<bool> closed = LTOPromptDialog::Display(Etid(offer));
        RunFor(1s);
        return closed;
    }
    /// Starts, and buys the triple offer's cells one after another, each from the first that is not sold out: the offer
    /// runs until the last of the three is bought, completes once and pays each pack.
    void BuyEachCellOfTheTriple() {
        Start();
        RunFor(1s);
        ASSERT_TRUE(State(Triple));
        const int gems = Gems();
        for (int bought = 0; bought < 3; ++bought) {
            Store().ScriptedAnswers.push_back(DesktopStore::Answer::Succeed);
            const Task<bool> closed = Prompt(Triple);
            // The bought cells are sold out; the first that is not takes the tap.
            std::vector<Ref<GameObject>> buttons;
            for (const Ref<GameObject>& button : FindAll("MultiOfferLTODialog/purchaseButton")) {
                if (button->ActiveInHierarchy()) {
                    buttons.push_back(button);
                }
            }
            ASSERT_EQ(buttons.size(), static_cast<std::size_t>(3 - bought));
            TapOn(*buttons.front());
            RunFor(3s);
            TapOn("IAPCelebrationDialog");
            RunFor(2s);
            EXPECT_TRUE(Await(closed));
            EXPECT_EQ(State(Triple)->purchased_etids_size(), bought + 1);
            EXPECT_EQ(State(Triple)->marked_finished(), bought == 2) << bought;
        }
        EXPECT_EQ(State(Triple)->completion_count(), 1);
        EXPECT_EQ(Gems(), gems + 120 + 260 + 600);
    }
};

TEST_F(OfferJourney, AnAutomaticOfferStartsCountsDownAndIsFollowedWhenItExpires) {
    Start();
    RunFor(0.5s + 2 * FrameLength);
    ASSERT_TRUE(State(Weekend));
    EXPECT_FALSE(State(Weekend)->marked_finished());
    const DateTime startedAt = ToDateTime(State(Weekend)->expires_on()).AddSeconds(-172800);
    EXPECT_LE(startedAt, GameTime::Now());
    EXPECT_GE(startedAt, GameTime::Now().AddSeconds(-5));
    EXPECT_FALSE(ServiceLocator::LTO->CanStartLto(Etid(LastChance))); // its group is taken

    const Task<bool> closed = Prompt(Weekend);
    EXPECT_EQ(TextOf("LTOPromptDialog/normallyText"), "Worth $10"); // $4.99 at half off
    const std::string before = TextOf("LTOPromptDialog/timer/label");
    EXPECT_FALSE(before.empty());
    Jump(1h);
    RunFor(1s);
    EXPECT_NE(TextOf("LTOPromptDialog/timer/label"), before);

    Jump(47h);
    RunFor(1s);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_FALSE(Await(closed));
    EXPECT_TRUE(State(Weekend)->marked_finished());
    EXPECT_EQ(State(Weekend)->completion_count(), 0);
    ASSERT_TRUE(State(LastChance));
    EXPECT_FALSE(State(LastChance)->marked_finished());
}

// A prompt's layout may word the full price its own way, with a text of its own sheet and key; without them it reads
// "Worth" and the price.
TEST_F(OfferJourney, APromptsLayoutMayWordTheFullPriceItsOwnWay) {
    AddAsset("UI/Dialogs/LTOPromptDialog.qml", R"(import Kit
        DialogFrame {
            Script { name: "LTOPromptDialog"; property string normallyLocSheet: "IaplocalizationSheet"; property string normallyLocKey: "lto_half_off" }
            Label { id: normallyText }
        })");
    Start();
    RunFor(0.5s + 2 * FrameLength);
    WrapErrors(Prompt(Weekend));
    EXPECT_EQ(TextOf("LTOPromptDialog/normallyText"),
              Loc::alize(LocalizationSheet::IAPLocalizationSheet, "lto_half_off"));
}

TEST_F(OfferJourney, ABoughtOfferPaysOnceAndEndsItsRun) {
    Start();
    RunFor(1s);
    const int gems = Gems();
    const int spent = Record().lifetime_spend_cents();
    const Task<bool> closed = Prompt(Weekend);
    DoubleTapOn("LTOPromptDialog/purchaseButton");
    TapOn("StorePurchaseSheet/buyButton");
    RunFor(3s);
    TapOn("IAPCelebrationDialog");
    RunFor(2s);
    EXPECT_TRUE(Await(closed));
    EXPECT_EQ(Gems(), gems + 500);
    EXPECT_EQ(Record().lifetime_spend_cents(), spent + 499);
    EXPECT_EQ(Store().Paid.size(), 1u);
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
    EXPECT_TRUE(State(Weekend)->marked_finished());
    EXPECT_EQ(State(Weekend)->completion_count(), 1);
}

TEST_F(OfferJourney, AnOfferBoughtJustBeforeACrashStartsItsFollowUpOnceAtTheNextStart) {
    constexpr int ThankYou = 606960;
    UseContent({
        fmt::format(R"({{"entityTemplateId": "e_lto_weekend_gems", "tags": ["LTO"], "components": {{"lto": {{
            "iapEntityTemplateId": "e_iap_lto_gems_weekend", "durationSeconds": 172800, "autoStart": true,
            "groupId": "gems", "startLtoOnPurchase": {}, "titleKey": "lto_weekend_gems_title",
            "detailsKey": "lto_weekend_gems_details", "discountKey": "lto_half_off", "realDiscountPercentage": 0.5,
            "presentation": {{"dialogPath": "UI/Dialogs/LTOPromptDialog"}}}}}}}})",
                    ThankYou),
        fmt::format(R"({{"entityTemplateId": {}, "name": "e_lto_thank_you", "tags": ["LTO"], "components": {{"lto": {{
            "iapEntityTemplateId": "e_iap_lto_gems_normal", "endCalendarDate": {{"year": 2099, "month": 1, "day": 1}},
            "titleKey": "lto_last_chance_title", "detailsKey": "lto_last_chance_details",
            "presentation": {{"dialogPath": "UI/Dialogs/LTOPromptDialog"}}}}}}}})",
                    ThankYou),
    });
    Start();
    RunFor(1s);
    ASSERT_TRUE(State(Weekend));
    SaveASecondAgo();
    const int gems = Gems();
    const Task<bool> closed = Prompt(Weekend);
    TapOn("LTOPromptDialog/purchaseButton");
    TapOn("StorePurchaseSheet/buyButton");
    // The game dies with the purchase booked and saved, before the follow-up has started.
    ASSERT_TRUE(RunUntil([] { return State(Weekend)->current_is_completed(); }));
    ASSERT_FALSE(FindLtoState(Player(), ThankYou));
    Kill();

    Start();
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 500);
    EXPECT_EQ(State(Weekend)->completion_count(), 1);
    const game::LTOState* thankYou = FindLtoState(Player(), ThankYou);
    ASSERT_TRUE(thankYou);
    EXPECT_FALSE(thankYou->marked_finished());
    EXPECT_EQ(ToDateTime(thankYou->expires_on()), DateTime::Utc(2099, 1, 1));
    EXPECT_EQ(Player().GetCounterValue("lto_thank_you_offered"), 1);
    EXPECT_FALSE(State(Weekend)->owes_follow_up());
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
}

// The offer ends while the store's sheet is up: the prompt waits for the purchase, which pays and closes it.
TEST_F(OfferJourney, AnOfferThatEndsDuringItsPurchaseClosesItsPromptOnlyOnceThePurchaseIsOver) {
    Start();
    RunFor(1s);
    const int gems = Gems();
    const Task<bool> bought = Prompt(Weekend);
    TapOn("LTOPromptDialog/purchaseButton");
    WaitFor("StorePurchaseSheet");
    Jump(48h);
    RunFor(1s);
    EXPECT_FALSE(bought.IsCompleted());
    TapOn("StorePurchaseSheet/buyButton");
    RunFor(3s);
    TapOn("IAPCelebrationDialog");
    RunFor(2s);
    EXPECT_TRUE(Await(bought));
    EXPECT_EQ(Gems(), gems + 500);
    EXPECT_EQ(State(Weekend)->completion_count(), 1);
}

TEST_F(OfferJourney, APurchaseGoesOnWhenTheBackKeyClosesThePromptMeanwhile) {
    Start();
    RunFor(1s);
    const int gems = Gems();
    const Task<bool> closed = Prompt(Weekend);
    TapOn("LTOPromptDialog/purchaseButton");
    WaitFor("StorePurchaseSheet");
    // The prompt under the sheet goes; the sheet's answer still pays and books the offer.
    Find("LTOPromptDialog")->GetComponent<LTOPromptDialog>()->OnEscapePressed();
    EXPECT_FALSE(Await(closed));
    TapOn("StorePurchaseSheet/buyButton");
    RunFor(3s);
    TapOn("IAPCelebrationDialog");
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 500);
    EXPECT_TRUE(State(Weekend)->marked_finished());
    EXPECT_EQ(State(Weekend)->completion_count(), 1);
    EXPECT_FALSE(IsShowing("LoadingScreen"));
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
}

TEST_F(OfferJourney, ACancelledPurchaseLeavesThePromptOpenAndChangesNothing) {
    Start();
    RunFor(1s);
    const int gems = Gems();
    const Task<bool> closed = Prompt(Weekend);
    TapOn("LTOPromptDialog/purchaseButton");
    TapOn("StorePurchaseSheet/cancelButton");
    RunFor(1s);
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_TRUE(TookError("Failed to purchase - UserCancelled"));
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_TRUE(IsShowing("LTOPromptDialog"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_FALSE(State(Weekend)->marked_finished());
}

// A payment that waits for approval and goes through while the prompt shows books the offer, and the prompt follows:
// it closes, where it stayed open with its buy button and a tap paid for the offer a second time.
TEST_F(OfferJourney, AnOfferBoughtByAnotherPathWhileThePromptShowsClosesIt) {
    Start();
    RunFor(1s);
    const int gems = Gems();
    const Task<bool> closed = Prompt(Weekend);
    Store().ScriptedAnswers = {DesktopStore::Answer::Defer};
    TapOn("LTOPromptDialog/purchaseButton");
    RunFor(2s);
    EXPECT_TRUE(TookError("Failed to purchase - PurchaseDeferred"));
    ASSERT_TRUE(IsShowing("LTOPromptDialog"));
    ASSERT_EQ(Gems(), gems);

    Store().ApproveDeferred();
    RunFor(1s);
    EXPECT_EQ(Gems(), gems + 500);
    EXPECT_TRUE(State(Weekend)->marked_finished());
    EXPECT_TRUE(closed.IsCompleted());
    // A button left showing would take a second payment for the offer.
    Store().ScriptedAnswers = {DesktopStore::Answer::Succeed};
    if (IsShowing("LTOPromptDialog/purchaseButton")) {
        TapOn("LTOPromptDialog/purchaseButton");
        RunFor(3s);
    }
    EXPECT_EQ(Store().Paid.size(), 1u);
    EXPECT_EQ(Gems(), gems + 500);
}

// In an offer of several products, one bought by another path while the prompt shows is sold out at once, and the
// prompt stays for the others.
TEST_F(OfferJourney, ACellBoughtByAnotherPathWhileThePromptShowsIsSoldOut) {
    Start();
    RunFor(1s);
    // The cells that offer their product: a sold-out cell hides its button.
    const auto offered = [] { return FindAll("MultiOfferLTODialog/purchaseButton").size(); };
    const Task<bool> closed = Prompt(Triple);
    ASSERT_EQ(offered(), 3u);
    Store().ScriptedAnswers = {DesktopStore::Answer::Defer};
    TapOn(*FindAll("MultiOfferLTODialog/purchaseButton").front());
    RunFor(2s);
    EXPECT_TRUE(TookError("Failed to purchase - PurchaseDeferred"));
    ASSERT_TRUE(IsShowing("MultiOfferLTODialog"));

    Store().ApproveDeferred();
    RunFor(1s);
    EXPECT_EQ(State(Triple)->purchased_etids_size(), 1);
    EXPECT_FALSE(closed.IsCompleted());
    EXPECT_EQ(offered(), 2u);
    EXPECT_THAT(VisibleText(WaitFor("MultiOfferLTODialog")),
                HasSubstr(Loc::alize(LocalizationSheet::IAPLocalizationSheet, "zero_packages_available")));
}

// A prompt that opened before the store answered, as one that is tried again after a failed start, shows the price
// once the store has loaded, where it kept saying "Buy".
TEST_F(OfferJourney, APromptShowsThePriceOnceALateStoreHasLoaded) {
    SetVariant("iap_init_retry", 1);
    Store().InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    RunFor(1s);
    ASSERT_TRUE(State(Weekend));
    ASSERT_FALSE(ServiceLocator::IapManager->HasCompletedLoading());
    const Task<bool> closed = Prompt(Weekend);
    EXPECT_THAT(VisibleText(WaitFor("LTOPromptDialog/purchaseButton")), HasSubstr(Loc::alize("buy_button_text")));

    Store().InitFailure.reset();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    RunFrames();
    EXPECT_THAT(VisibleText(WaitFor("LTOPromptDialog/purchaseButton")), HasSubstr("$4.99"));
    EXPECT_FALSE(closed.IsCompleted());
}

TEST_F(OfferJourney, AThreeItemOfferCompletesAfterTheThirdPurchase) {
    BuyEachCellOfTheTriple();
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 2.99));
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 4.99));
    EXPECT_TRUE(TookRevenue(AdjustEvent::purchase, 9.99));
}

TEST_F(OfferJourney, AnItemWithoutAProductHoldsNoOfferOpen) {
    // The triple offer with a fourth item that sells nothing, between the first two: it gets no cell.
    UseContent({R"({"entityTemplateId": "e_lto_triple_pack", "components": {"lto": {"ltoItems": [
        {"iapEntityTemplateId": "e_iap_lto_pack_small", "normalIapEntityTemplateId": "e_iap_lto_pack_small_normal"},
        {"discountPercentOff": 10},
        {"iapEntityTemplateId": "e_iap_lto_pack_medium", "normalIapEntityTemplateId": "e_iap_lto_pack_medium_normal"},
        {"iapEntityTemplateId": "e_iap_lto_pack_large", "normalIapEntityTemplateId": "e_iap_lto_pack_large_normal"}
    ]}}})"});
    BuyEachCellOfTheTriple();
}

TEST_F(OfferJourney, AnOfferOfSeveralProductsWithNoneToSellIsCompletedAndItsPromptClosesUnseen) {
    UseContent({R"({"entityTemplateId": "e_lto_triple_pack", "components": {"lto": {"ltoItems": []}}})"});
    Start();
    RunFor(1s);
    ASSERT_TRUE(State(Triple));
    ASSERT_EQ(State(Triple)->completion_count(), 0);
    std::vector<std::string> sounds;
    Audio::SoundPlayed.Subscribe(ServiceLocator::Sound.Get(),
                                 [&sounds](const std::string& name, float) { sounds.push_back(name); });

    EXPECT_FALSE(Await(Prompt(Triple)));
    EXPECT_TRUE(TookError("tried to open multiOfferLto with no offers, marking complete"));
    EXPECT_FALSE(IsShowing("MultiOfferLTODialog"));
    EXPECT_THAT(sounds, testing::Not(testing::Contains("LTODialogPrompt")));
    // Completed as if bought, so that it is not offered again in its run.
    EXPECT_EQ(State(Triple)->completion_count(), 1);
    EXPECT_TRUE(State(Triple)->marked_finished());
}

} // namespace
} // namespace glimmer::test
