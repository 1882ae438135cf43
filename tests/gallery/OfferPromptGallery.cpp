/*
 * Displays the prompts that sell something: bundles, gems, Skip-Its and the offers before a hard
 * bot match. Most tests are a single Display call on the plain Gallery, with a variant or a
 * resource grant set beforehand where the dialog depends on it. The hard bot tests share
 * ShowOffer, which builds the content from one offer, starts the game, waits for a video and opens
 * the dialog for a fresh duel.
 */
#include "gallery/Gallery.h"
#include "support/game/Rewards.h"

#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/game/Duels.h"
#include "ui/prompts/HardBotOfferDialog.h"
#include "ui/prompts/LowGemsPrompts.h"
#include "ui/prompts/PackagePrompts.h"
#include "ui/prompts/SkipItsDialogs.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, GenericPackageDialog) {
    WrapErrors(GenericPackageDialog::Display(KnownETs::IapBasicBundle03));
}

TEST_F(Gallery, NoAdsBundlePromptDialog) {
    WrapErrors(NoAdsBundlePromptDialog::Display(KnownETs::AdFreeIapBundle));
}

TEST_F(Gallery, LowGemsDialog) {
    WrapErrors(LowGemsDialog::Display(KnownETs::IapLowGemsBundle));
}

TEST_F(Gallery, LowGemsRvDialog) {
    WrapErrors(LowGemsRvDialog::Display());
}

TEST_F(Gallery, PerfectDealBundleDialog) {
    WrapErrors(PerfectDealBundleDialog::Display(KnownETs::IapBasicBundle03));
}

TEST_F(Gallery, StarterBundlePromptDialog) {
    WrapErrors(StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle));
}

TEST_F(Gallery, StarterBundlePromptDialogVariantB) {
    // The variant has to be set before Display; the dialog and product are the same as in the test
    // above.
    SetVariant("starter_bundle_02", 1);
    WrapErrors(StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle));
}

TEST_F(Gallery, StarterBundle099PromptDialog) {
    WrapErrors(StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle099));
}

TEST_F(Gallery, SkipItIntroDialog) {
    SkipItIntroDialog::Display();
}

// A video-marked reward spent a ticket before the introduction.
TEST_F(Gallery, SkipItIntroDialogAfterASpentTicket) {
    // A negative amount spends: the same command that grants 25 tickets in the next test takes one
    // away here.
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = -1, .Source = "rv_skip"}));
    SkipItIntroDialog::Display();
}

// Tickets bought before the introduction.
TEST_F(Gallery, SkipItIntroDialogAfterBuyingTickets) {
    Run(GrantResourceCommand::Create({.ResourceEtid = KnownETs::ResourceSkipIts, .Amount = 25, .Source = "iap"}));
    SkipItIntroDialog::Display();
}

TEST_F(Gallery, SkipItsInterruptDialog) {
    WrapErrors(SkipItsInterruptDialog::Display());
}

TEST_F(Gallery, SkipItsShopDialog) {
    WrapErrors(SkipItsShopDialog::Display());
}

TEST_F(Gallery, SkipItsOfferDialog) {
    WrapErrors(SkipItsOfferDialog::Display());
}

/// The offers before a match against a harder bot: a video, gems, and a store product for a player who has paid.
class HardBotOfferGallery : public GameGallery {
protected:
    // Takes one offer as a complete JSON object and splices it in as the sole element of the
    // offers array, so a trailing comma or a missing brace would break the whole template. Player
    // and content are set before Start, and the duel is begun last because the dialog needs its
    // id.
    void ShowOffer(std::string_view offer, bool veryHard, bool withATicket = false) {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "gamesSinceHardBotMatch": 20, "lifetimeSpendCents": 499})");
        std::vector<std::string> content{
            std::string(R"({"entityTemplateId": "e_feature_hard_bot", "components": {"featureHardBot": {"offers": [)") +
            std::string(offer) + "]}}}"};
        if (withATicket) {
            // The gate joins the list before UseContent reads it, so both templates arrive in one
            // call.
            content.push_back(FeatureGate("e_feature_skip_its", true));
            GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}, "wallet": {"98035": 1}})");
        }
        UseContent(content);
        Start();
        // Waits up to 20 seconds for a video, also for the gem and store offers. A failed ASSERT
        // leaves just this function, so the dialog is skipped and control returns to the test;
        // callers that add steps after ShowOffer would still run them.
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
        SkipFirstTimeMatches();
        WrapErrors(HardBotOfferDialog::Display(veryHard, StartBotDuel()));
        WaitFor("HardBotOfferDialog");
    }
};

TEST_F(HardBotOfferGallery, HardBotOfferDialogGems) {
    // The price of 15 against an original 30 is half off, which the discount text has to match.
    ShowOffer(R"({"offerType": "HardBotOfferType_Gems", "gemPrice": 15, "gemOriginalPrice": 30,
        "gemDiscountLoc": "hard_bot_offer_discount",
        "grants": [{"grantType": "ResourceGrant", "grantAmount": 3, "grantSubjectId": "e_resource_swap"}]})",
              false);
}

TEST_F(HardBotOfferGallery, HardBotOfferDialogVideo) {
    // The five swaps expire after 86400 seconds, one day.
    ShowOffer(R"({"offerType": "HardBotOfferType_Rv", "grants": [{"grantType": "ExpiringResourceGrant",
        "grantAmount": 5, "grantSubjectId": "e_resource_swap", "expiringSeconds": 86400}]})",
              true);
}

TEST_F(HardBotOfferGallery, HardBotOfferDialogVideoWithATicket) {
    ShowOffer(R"({"offerType": "HardBotOfferType_Rv", "grants": [{"grantType": "ExpiringResourceGrant",
        "grantAmount": 5, "grantSubjectId": "e_resource_swap", "expiringSeconds": 86400}]})",
              true, /*withATicket=*/true);
}

TEST_F(HardBotOfferGallery, HardBotOfferDialogIap) {
    // A store offer names its product and carries no price or grants of its own.
    ShowOffer(R"({"offerType": "HardBotOfferType_Iap", "iapEtid": "e_iap_low_gems_bundle"})", false);
}

} // namespace
} // namespace glimmer::test
