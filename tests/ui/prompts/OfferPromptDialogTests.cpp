/*
 * Opens the purchase prompts and checks which dialog appears, what it says in the player's
 * language and what its task answers. The purchase tests use a scripted store: OnPurchase runs
 * while an order is under way, which is when the overlay can be read, and Outcomes sets how each
 * order ends. Closing runs over several frames, so the tests wait with RunUntil, for at most five
 * seconds, until a prompt's task has completed.
 */
#include "content/KnownETs.h"
#include "support/Finger.h"
#include "support/game/ScriptedStore.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/OfferPromptDisplay.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/prompts/SkipItsDialogs.h"

namespace glimmer::test {
namespace {

using OfferPromptDialogs = UITest;

TEST_F(OfferPromptDialogs, AdFreeMinutesShowAsWholeDaysAHalfGoingToTheEvenDay) {
    // The minutes are divided by 1440 and an exact half goes to the even neighbour: 720 is 0.5 and
    // gives 0, 2160 is 1.5 and gives 2, 3600 is 2.5 and gives 2, and 5040 is 3.5 and gives 4.
    const std::pair<int, int> cases[] = {{1440, 1}, {2880, 2}, {720, 0}, {2160, 2}, {3600, 2}, {5040, 4}, {0, 0}};
    for (const auto& [minutes, days] : cases) {
        EXPECT_EQ(NoAdsBundlePromptDialog::AdFreeDays(minutes), days) << minutes << " minutes";
    }
}

TEST_F(OfferPromptDialogs, EachPromptTemplateOpensItsDialog) {
    const std::pair<int, const char*> cases[] = {
        {KnownETs::FeatureLowGemsOfferPrompt, "LowGemsDialog"},
        {KnownETs::FeatureStarterBundlePrompt, "StarterBundlePromptDialog"},
        {KnownETs::FeatureStarterBundle099Prompt, "StarterBundle099PromptDialog"},
        {KnownETs::FeatureLowGemsRvPrompt, "LowGemsRvDialog"},
        {KnownETs::FeaturePerfectDealPrompt, "PerfectDealBundleDialog"},
        {KnownETs::AdFreeIapBundle02, "NoAdsDialog"},
        {KnownETs::IapSkipItsOffer, "SkipItsOfferDialog"},
    };
    for (const auto& [promptEtid, layout] : cases) {
        const Task<bool> prompt = DisplayOfferPrompt(promptEtid);
        WaitFor(layout);
        // The back key has to close each prompt and complete its task before the next turn, or the
        // following dialog would open on top of this one.
        PressBack();
        EXPECT_TRUE(RunUntil([&] { return prompt.IsCompleted(); }, 5s)) << layout;
    }
}

// The overlay in front of the store's sheet speaks the player's language, as the shop's does.
TEST_F(OfferPromptDialogs, ThePackageAndNoAdsPromptsSayThatTheOrderIsUnderWayInThePlayersLanguage) {
    ScriptedStore& store = UseShopWithScriptedStore();
    for (const auto& [locale, says] :
         std::initializer_list<std::pair<const char*, const char*>>{{"en-US", "Processing your order!"},
                                                                    {"fr", "Commande en cours\u00a0!"},
                                                                    {"de", "Bestellung läuft!"},
                                                                    {"es", "¡Procesando tu pedido!"}}) {
        SCOPED_TRACE(locale);
        SpeakAs(locale);
        std::string shown;
        // The overlay's text is taken from inside the store's callback, while the order is still
        // running. Text in shown is then the sign for the waits below that the store was reached.
        store.OnPurchase = [&] { shown = VisibleText(WaitFor("LoadingScreen")); };
        // One outcome for each of the two purchases in this turn. Both end as cancelled, which
        // leaves the prompt open for the back key to close.
        store.Outcomes = {"cancelled", "cancelled"};
        const Task<bool> noAds = NoAdsBundlePromptDialog::Display(NoAdsBundlePromptDialog::HomeTabBundle());
        TapOn("NoAdsDialog/buyButton");
        ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 5s));
        EXPECT_THAT(shown, testing::HasSubstr(says));
        // For the primary locale the expected text is this same sentence, so the check for
        // leftover English applies only to the others.
        if (std::string_view(locale) != PrimaryLocale) {
            EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Processing your order!")));
        }
        PressBack();
        EXPECT_TRUE(RunUntil([&] { return noAds.IsCompleted(); }, 5s));

        // Without this the next wait would be met at once by the text of the first dialog, and the
        // package dialog would go unchecked.
        shown.clear();
        const Task<bool> package = GenericPackageDialog::Display(NoAdsBundlePromptDialog::HomeTabBundle());
        TapOn("GenericPackageDialog/buyButton");
        ASSERT_TRUE(RunUntil([&] { return !shown.empty(); }, 5s));
        EXPECT_THAT(shown, testing::HasSubstr(says));
        PressBack();
        EXPECT_TRUE(RunUntil([&] { return package.IsCompleted(); }, 5s));
    }
    EXPECT_TRUE(TookError("Failed to purchase")) << "each purchase was cancelled in the store's sheet";
}

// Content that puts a subscription where a prompt sells one-off products gets the player's own words, and no sale.
TEST_F(OfferPromptDialogs, ASubscriptionOnAPromptIsRefusedInThePlayersLanguage) {
    ScriptedStore& store = UseShopWithScriptedStore();
    bool asked = false;
    store.OnPurchase = [&] { asked = true; };
    const int bundle = NoAdsBundlePromptDialog::HomeTabBundle();
    // The prompt's own bundle is redefined as a subscription, so its id has to be read first. The
    // refusal must come before the store is called, which is why OnPurchase only records that it
    // was asked.
    UseContent({fmt::format(
        R"({{"entityTemplateId": {}, "components": {{"iap": {{"subscriptionGroupId": "VipSubscription"}}}}}})",
        bundle)});
    SpeakAs("de");
    const Task<bool> prompt = NoAdsBundlePromptDialog::Display(bundle);
    TapOn("NoAdsDialog/buyButton");
    const std::string alert = VisibleText(WaitFor("AlertDialog"));
    EXPECT_THAT(alert, testing::HasSubstr("Nicht unterstützt"));
    EXPECT_THAT(alert, testing::HasSubstr("Abonnements gibt es im Shop noch nicht zu kaufen!"));
    EXPECT_THAT(alert, testing::Not(testing::HasSubstr("not supported")));
    // Two dialogs are open here: the alert goes with its button, and then the prompt beneath it
    // with the back key.
    TapOn("AlertDialog/okButton");
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return prompt.IsCompleted(); }, 5s));
    EXPECT_FALSE(prompt.Result()) << "nothing was bought";
    EXPECT_FALSE(asked) << "the store was never asked";
}

TEST_F(OfferPromptDialogs, TheStarterBundleOfTheSecondVariantIsItsVariantB) {
    // Set before the dialog is displayed, so that it opens under the variant.
    SetVariant("starter_bundle_02", 1);
    WrapErrors(StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle));
    WaitFor("StarterBundlePromptDialog");
    RunFor(1s);
    EXPECT_TRUE(IsShowing("bestValue"));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("350"));
}

// Players start with two tickets; one who bought more before the introduction is told what they hold.
TEST_F(OfferPromptDialogs, TheSkipItIntroductionSaysWhatThePlayerHoldsNow) {
    // Holding exactly the starting two gives the first wording and holding more gives the amount
    // held now. Holding one means that 2 - 1 = 1 has been used, so the text names both the used
    // and the left.
    for (const auto& [held, says] : std::initializer_list<std::pair<int, const char*>>{
             {2, "Yours to start with: 2."},
             {27, "Yours now: 27."},
             {25, "Yours now: 25."},
             {1, "Already used in place of a video: 1. Left: 1."},
         }) {
        // The entry is erased so that each turn starts without the tickets given in the turn
        // before.
        Record().mutable_wallet()->erase(KnownETs::ResourceSkipIts);
        GivePlayer(fmt::format(R"({{"wallet": {{"{}": {}}}}})", KnownETs::ResourceSkipIts, held));
        SkipItIntroDialog::Display();
        EXPECT_THAT(WaitFor("SkipItIntroDialog/bodyLabel").GetComponent<TextLabel>()->Text(), testing::EndsWith(says))
            << held;
        TapOn("SkipItIntroDialog/okButton");
        RunFrames();
    }
}

} // namespace
} // namespace glimmer::test
