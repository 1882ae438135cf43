/*
 * Shows the limited-time and progressive offers, first as dialogs and then as the progressive
 * button in the lobby. OffersGallery sets up the offer services itself, without starting the game,
 * while ProgressivePillGallery goes through Start. In both, player and content are in place first,
 * and the commands that start, buy or claim run before the view is looked at.
 */
#include "gallery/Gallery.h"

#include "base/ServiceLocator.h"
#include "commands/offers/OfferCommands.h"
#include "monetization/offers/LTOManager.h"
#include "monetization/offers/ProgressiveIapManager.h"
#include "player/experiments/ExperimentManager.h"
#include "ui/offers/LTOPromptDialog.h"
#include "ui/offers/ProgressiveIAPDialog.h"

namespace glimmer::test {
namespace {

/// The game's own offers, running, with a day and some hours left.
class OffersGallery : public Gallery {
protected:
    OffersGallery() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}})");
        // The start lies 3600 seconds before the sandbox's own start date, so the offer is already
        // an hour old when a test begins.
        const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_progressive_iap",
                                     "components": {{"progressiveIap": {{"startTimestamp": {}}}}}}})",
                                anchor)});
        // The services are created after UseContent, so they come up with the anchored offer in
        // the content.
        ServiceLocator::ProgressiveIap.Emplace();
        ServiceLocator::LTO.Emplace().Init();
    }
    // Starts the named offer and lets three hours pass, so its countdown shows time already used
    // instead of the full duration.
    static void StartOffer(std::string_view name) {
        Run(ServiceLocator::LTO->StartCommand(Etid(name)));
        PassTime(3h);
    }
};

TEST_F(OffersGallery, LTOPromptDialog) {
    StartOffer("e_lto_weekend_gems");
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_weekend_gems")));
}

TEST_F(OffersGallery, LTOPromptDialogLastChance) {
    StartOffer("e_lto_last_chance_gems");
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_last_chance_gems")));
}

TEST_F(OffersGallery, HolidayLTODialog) {
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_sunday_swaps")));
    UseContent(
        {R"({"entityTemplateId": "e_lto_holiday", "components": {"lto": {"startCalendarDate": {"month": 3, "day": 1},
                    "endCalendarDate": {"month": 3, "day": 20}}}})"});
    // The manager is built anew because the holiday's calendar dates were added after the fixture
    // created the first one. StartOffer below then talks to this new manager.
    ServiceLocator::LTO.Emplace().Init();
    StartOffer("e_lto_holiday");
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_holiday")));
}

TEST_F(OffersGallery, MultiOfferLTODialog) {
    StartOffer("e_lto_triple_pack");
    // One product of the running offer is marked as bought before the dialog opens, so the dialog
    // shows a sold pack beside those still for sale.
    Run(MarkLTOEtidPurchasedCommand::Create({.LtoEntityTemplateId = Etid("e_lto_triple_pack"),
                                             .PurchasedEntityTemplateId = Etid("e_iap_lto_pack_medium")}));
    WrapErrors(LTOPromptDialog::Display(Etid("e_lto_triple_pack")));
}

TEST_F(OffersGallery, ProgressiveIAPDialog) {
    WrapErrors(ProgressiveIAPDialog::Display(false));
}

TEST_F(OffersGallery, ProgressiveIAPDialogThirdStep) {
    // Each claim moves the offer on by one step: from the first, two claims lead to the third.
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    WrapErrors(ProgressiveIAPDialog::Display(false));
}

} // namespace
} // namespace glimmer::test

namespace glimmer::test {
namespace {

/// The lobby, with the progressive offer's window open for an hour.
class ProgressivePillGallery : public GameGallery {
protected:
    // Must be called once at the head of a test, since the claims below need the services that the
    // started game provides.
    void StartWithTheOfferOpen() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 10}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        const std::int64_t anchor = Sandbox::StartDate.time_since_epoch().count() - 3600;
        UseContent({fmt::format(R"({{"entityTemplateId": "e_feature_progressive_iap",
                                     "components": {{"progressiveIap": {{"startTimestamp": {}}}}}}})",
                                anchor)});
        Start();
    }
};

TEST_F(ProgressivePillGallery, ProgressiveHUDButton) {
    StartWithTheOfferOpen();
    RunFor(2s);
}

TEST_F(ProgressivePillGallery, ProgressiveHUDButtonOnASoldStep) {
    StartWithTheOfferOpen();
    // Both claims run after the lobby is up, so the button has to follow the change while it
    // shows.
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    Run(ClaimNextProgressiveIapRewardsCommand::Create());
    RunFor(2s);
}

} // namespace
} // namespace glimmer::test
