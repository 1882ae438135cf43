/*
 * Drives the promotion code dialog from the settings and from the shop, and compares the error
 * line, balances, player record, sounds and number of backend requests with what each code should
 * cause. StartWithCodes comes first in each test, because it starts the game, registers a code and
 * begins recording sounds. A test then opens the dialog, types, taps the submit button and either
 * reads ErrorShown or waits for the dialog to close. Two tests put a LossyProxy between game and
 * backend, which must be in place before the game starts, to show that a claim with lost answers
 * is still paid once.
 */
#include "base/GameTime.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/DateTime.h"
#include "content/KnownETs.h"
#include "engine/audio/Audio.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"
#include "support/LossyProxy.h"
#include "support/game/JourneyTest.h"
#include "support/game/PromoCodes.h"
#include "support/game/Spoken.h"
#include "ui/settings/SettingsDialog.h"
#include "ui/shop/ShopDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr std::string_view Submit = "PromotionCodeEntryDialog/submitButton";

class PromoCodeJourney : public JourneyTest {
protected:
    PromoCodeJourney() : JourneyTest({.dev = true}) { KeepFeaturesOff(); }

    // Balances to compare against are read after this call, since they need a running game. Each
    // line of a code's reward names one resource and its amount, so FROGS gives 100 gems and 3
    // swaps.
    void StartWithCodes() {
        Start();
        AddPromoCode("FROGS", "e_resource_gems,100\ne_resource_swap,3");
        // Sounds are gathered from here to the end of the test and never cleared, so a check on
        // _sounds covers every step before it, not just the last tap.
        Audio::SoundPlayed.Subscribe(ServiceLocator::Sound.Get(),
                                     [this](const std::string& name, float) { _sounds.push_back(name); });
    }

    static void OpenFromSettings() {
        WrapErrors(SettingsDialog::Display());
        TapOn("SettingsDialog/promoCodesButton");
        WaitFor("PromotionCodeEntryDialog/inputField");
        // The settings give way to the code dialog, whereas the shop stays open beneath it.
        EXPECT_FALSE(IsShowing("SettingsDialog"));
    }

    static void Type(std::string_view code) {
        // Empties the field first, so that several codes can be tried in one open dialog without
        // the earlier text running into the next.
        Find("PromotionCodeEntryDialog/inputField")->GetComponent<TextInput>()->SetText({});
        TypeInto("PromotionCodeEntryDialog/inputField", code);
    }

    /// Waits for the screen to be free again, and gives what the error line says.
    static std::string ErrorShown() {
        // An EXPECT, as ASSERT cannot be used in a function that returns a value. Reading the
        // label sooner could give the error of the previous attempt.
        EXPECT_TRUE(RunUntil([] { return !IsShowing("LoadingScreen"); }));
        return IsShowing("PromotionCodeEntryDialog/errorLabel")
                   ? Find("PromotionCodeEntryDialog/errorLabel")->GetComponent<TextLabel>()->Text()
                   : "";
    }

    static constexpr std::string_view MyCrown = "HomeTabContent/profile/vipCrown";

    /// What the home tab's VIP place offers.
    static std::string VipPlace() { return WaitFor("HomeTabContent/vipSwitch").GetComponent<StateSwitch>()->State(); }

    // The player's coins here are what a reward calls e_resource_gems; e_resource_coins is another
    // balance. PONDS grants 40 of the first and 30 of the second, and this figure rises by 40.
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Swaps() { return Player().GetResourceValue(KnownETs::ResourceSwap, GameTime::Now()); }

    std::vector<std::string> _sounds;
};

// Expected errors are looked up through Loc::alize, so the same steps hold in every language of
// the suite.
class PromoCodeLanguageJourney : public InEachLanguage<PromoCodeJourney> {};

TEST_P(PromoCodeLanguageJourney, ACodeTypedInSettingsPaysOnceAndIsThenRefusedWithoutARequest) {
    StartWithCodes();
    const int gems = Gems();
    const int swaps = Swaps();
    OpenFromSettings();
    // Both an empty field and one with just spaces get the same error, and neither may reach the
    // backend.
    for (const char* typed : {"", "   "}) {
        Type(typed);
        TapOn(Submit);
        EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_empty")) << "'" << typed << "'";
    }
    Look("promo-empty-code");
    EXPECT_EQ(Backend().RequestCount("Action=PromoCode"), 0) << "a blank code is no guess";
    Type("nope");
    TapOn(Submit);
    EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_5001"));
    Look("promo-unknown-code");

    // Spaces and lower case are accepted, yet the record below must hold the code as FROGS.
    Type(" frogs ");
    // The second tap must not send a second submission: "nope" made one request, and this code
    // adds a check and a claim, which gives 3.
    DoubleTapOn(Submit);
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PromotionCodeEntryDialog"); }));
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(Swaps(), swaps + 3);
    EXPECT_THAT(Record().applied_promotion_codes(), ElementsAre("FROGS"));
    EXPECT_EQ(Backend().RequestCount("Action=PromoCode"), 3) << "the unknown code, then one check and one claim";
    EXPECT_THAT(_sounds, Contains("CashRegister"));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("100"));
    Look("promo-paid");

    Kill();
    Start();
    EXPECT_EQ(Gems(), gems + 100) << "the save was written at once";
    OpenFromSettings();
    // The saved record is enough to refuse every spelling, so the request count below stays at 3.
    for (const char* typed : {"FROGS", "frogs", "  Frogs  "}) {
        Type(typed);
        TapOn(Submit);
        EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_5005")) << typed;
    }
    EXPECT_EQ(Backend().RequestCount("Action=PromoCode"), 3);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PromotionCodeEntryDialog"); }));
    EXPECT_EQ(Gems(), gems + 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, PromoCodeLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

TEST_F(PromoCodeJourney, AGratisCodeSaysSoOnceTheServiceCanBeReached) {
    StartWithCodes();
    AddPromoCode("VIP", "GRATIS");
    OpenFromSettings();
    // Matches every promotion code request, so the code fails until the faults are cleared.
    Backend().InjectFault("Action=PromoCode", backend::Fault::Fail);
    Type("vip");
    TapOn(Submit);
    EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_1001"));
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_FALSE(Record().gratis_account());

    // The state before the grant, so that the crown and the changed VIP place below are known to
    // come from the code.
    EXPECT_FALSE(IsShowing(MyCrown));
    EXPECT_EQ(VipPlace(), "ad_free");

    Backend().ClearFaults();
    // The dialog stayed open with "vip" still in its field, so tapping again is enough to retry.
    TapOn(Submit);
    WaitFor("AlertDialog");
    EXPECT_TRUE(IsShowing(MyCrown)) << "the lobby's badge below wears the crown at once";
    EXPECT_EQ(VipPlace(), "vip_subscribed");
    EXPECT_THAT(VisibleText(*Find("AlertDialog")), testing::HasSubstr(Loc::alize("gratis_header")));
    EXPECT_FALSE(IsShowing("PromotionCodeEntryDialog"));
    EXPECT_TRUE(Record().gratis_account());
    EXPECT_THAT(_sounds, Contains("LevelComplete"));
    EXPECT_THAT(_sounds, Not(Contains("CashRegister")));
    // Must be asked while the notice is still up: closing it brings the chest, after which the
    // same question answers false.
    EXPECT_TRUE(Player().CheckForSubscriberGrants(GameTime::Now())) << "a package is due";
    EXPECT_FALSE(IsShowing("ChestOverlayDialog")) << "the chest waits for the notice";
    TapOn("AlertDialog/okButton");
    WaitFor("ChestOverlayDialog");
    EXPECT_FALSE(Player().CheckForSubscriberGrants(GameTime::Now())) << "the package is paid";
}

// The service takes the claim and every answer to it is lost; the game is killed before anyone taps again. The next
// start sends the claim again under its deed's key, is told that it was taken, and pays it once.
TEST_F(PromoCodeJourney, AClaimWhoseAnswersWereLostIsPaidOnceByTheStartAfterAKill) {
    LossyProxy proxy(Backend().Url());
    UseServicesAt(proxy.Url());
    StartWithCodes();
    const int gems = Gems();
    OpenFromSettings();
    // Matches the claim but not the check before it, so the code is found valid and only the claim
    // seems to fail.
    proxy.LoseAnswers(R"("Claim":true)");
    Type("frogs");
    TapOn(Submit);
    EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_1001")) << "the pond could not be reached";
    EXPECT_TRUE(TookError("Failed to load"));
    EXPECT_EQ(Gems(), gems);
    // One tap makes four attempts, and the answer to each is lost.
    EXPECT_EQ(proxy.Lost(), 4);

    Kill();
    // Healed before the start, so that the claim sent again at the start gets its answer.
    proxy.Heal();
    Start();
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 100; })) << "the start pays what the service took";
    EXPECT_THAT(Record().applied_promotion_codes(), ElementsAre("FROGS"));
    EXPECT_EQ(Record().pending_deeds_size(), 0);
    // Leaves time for a second payment to show itself, which the wait for the exact sum above
    // would miss.
    RunFor(2s);
    EXPECT_EQ(Gems(), gems + 100);
    // Forwarded also counts requests whose answers were lost, so 4 + 1 = 5.
    EXPECT_EQ(proxy.Forwarded(R"("Claim":true)"), 5) << "four attempts of the tap, and one of the start";
}

// A game left open for days after the claim's answers were lost, its code never typed again: the day's turn pays it.
TEST_F(PromoCodeJourney, AClaimWhoseAnswersWereLostIsPaidOnceAsTheDayTurnsInAGameLeftOpen) {
    LossyProxy proxy(Backend().Url());
    UseServicesAt(proxy.Url());
    StartWithCodes();
    const int gems = Gems();
    OpenFromSettings();
    proxy.LoseAnswers(R"("Claim":true)");
    Type("frogs");
    TapOn(Submit);
    EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_1001"));
    EXPECT_TRUE(TookError("Failed to load"));
    proxy.Heal();
    PressBack();
    // The connection works again by now, so an unchanged balance shows that healing alone triggers
    // no new claim.
    RunFor(2s);
    ASSERT_EQ(Gems(), gems) << "nothing sends the claim again within the day";

    // Goes 30 seconds past midnight UTC. The date is fixed and has to be the day after the one on
    // which the test's clock starts.
    PassTime(Seconds((DateTime::Utc(2026, 3, 12) - GameTime::Now()).TotalSeconds()) + 30s);
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 100; }, 60s)) << "the day's turn pays what the service took";
    EXPECT_THAT(Record().applied_promotion_codes(), ElementsAre("FROGS"));
    EXPECT_EQ(Record().pending_deeds_size(), 0);
    // A second turn of the day must find nothing left to claim.
    PassTime(24h);
    RunFor(5s);
    EXPECT_EQ(Gems(), gems + 100);
    EXPECT_EQ(proxy.Forwarded(R"("Claim":true)"), 5) << "four attempts of the tap, and one of the day's turn";
}

TEST_F(PromoCodeJourney, TheShopTakesACodeOverItselfAndCelebratesWhatItPaidOnce) {
    StartWithCodes();
    // Three goods in a set order: the fly-up check below relies on the gems being first.
    AddPromoCode("PONDS", "e_resource_gems,40\ne_resource_swap,2\ne_resource_coins,30");
    const int gems = Gems();
    const int swaps = Swaps();
    // The task is kept because it completes when the shop closes; its result is read at the end.
    const Task<ShopPurchaseResult> shop = ShopDialog::Display(ShoppingContext::Coins, "test");
    TapOn("ShopDialog/promoCodeButton");
    WaitFor("PromotionCodeEntryDialog/inputField");
    PressBack();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PromotionCodeEntryDialog"); }));
    EXPECT_TRUE(IsShowing("ShopDialog")) << "giving up leaves the shop as it was";

    TapOn("ShopDialog/promoCodeButton");
    Type("ponds");
    TapOn(Submit);
    // Checked straight after the tap, while the request is still under way; once the dialog has
    // closed, the overlay must be gone too.
    EXPECT_TRUE(IsShowing("LoadingScreen")) << "the code is checked behind the overlay";
    ASSERT_TRUE(RunUntil([] { return !IsShowing("PromotionCodeEntryDialog"); }));
    EXPECT_EQ(Gems(), gems + 40);
    EXPECT_EQ(Swaps(), swaps + 2);
    EXPECT_TRUE(IsShowing("ShopDialog"));
    EXPECT_FALSE(IsShowing("LoadingScreen"));
    // Gives fly-ups for the swaps and coins time to appear, if there were any, before they are
    // gathered.
    RunFor(0.5s);
    std::vector<std::string> risen;
    for (const Ref<GameObject>& flyUp : FindAll("FlyUpText")) {
        risen.push_back(VisibleText(*flyUp));
    }
    EXPECT_THAT(risen, ElementsAre("40\n")) << "only the first of the goods rises, and only once";
    EXPECT_EQ(std::ranges::count(_sounds, "CashRegister"), 1);

    TapOn("ShopDialog/promoCodeButton");
    Type("PONDS");
    TapOn(Submit);
    EXPECT_EQ(ErrorShown(), Loc::alize("promo_code_error_5005"));
    EXPECT_EQ(Gems(), gems + 40);
    PressBack();
    TapOn("ShopDialog/closeButton");
    // Goods from a code are not a purchase, so the shop reports none although the balances rose.
    EXPECT_FALSE(Await(shop).DidPurchase);
}

} // namespace
} // namespace glimmer::test
