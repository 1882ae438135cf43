/*
 * Shows the rewards programme's offers, cash-out, celebration and progress screens for a player
 * who has joined it. Earnings are made by completing offers through the manager's development
 * calls, and experiment overrides or record fields are set before a dialog opens, so that it is
 * built from them. Because the content arrives asynchronously, tests wait for a named element
 * before they go on. A second fixture differs in its backend, which takes no orders, and covers
 * the refusals.
 */
#include "gallery/Gallery.h"
#include "support/game/RewardedPlay.h"
#include "ui/rewarded/RewardedDialogs.h"
#include "ui/rewarded/RewardedTab.h"
#include "ui/rewarded/RewardedWallet.h"

#include "ui/dialogs/AlertDialog.h"

namespace glimmer::test {
namespace {

/// A player in the programme with $6.99 earned: the duels offer and the big purchase are complete.
class RewardedPlayWorld : public RewardedPlayTest {
protected:
    using RewardedPlayTest::RewardedPlayTest;

    // All four offers are tracked as visible first, and then two of them are completed, which
    // leaves 9801 and 9802 open in the list.
    void StartWithEarnings() {
        StartInTheProgramme();
        ASSERT_TRUE(Await(Manager().TrackNewlyVisibleOffers({9801, 9802, 9803, 9804})));
        ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(9804)));
        ASSERT_TRUE(Await(RewardedPlayManager::DevMarkOfferCompleted(9803)));
    }
};

class RewardedPlayGallery : public GalleryOn<RewardedPlayWorld> {};

/// The same player, who has ordered as many gift cards today as the backend takes from one player.
class RewardedPlayWorldWithoutOrders : public RewardedPlayWorld {
protected:
    // With an allowance of 0 orders a day the limit is reached from the start, so the first order
    // is already turned down and none has to be placed beforehand.
    RewardedPlayWorldWithoutOrders() : RewardedPlayWorld(OrdersADay(0)) {}
};

class RewardedPlayBoundGallery : public GalleryOn<RewardedPlayWorldWithoutOrders> {};

TEST_F(RewardedPlayGallery, RewardedAppTabDialog) {
    StartWithEarnings();
    WrapErrors(RewardedAppTabDialog::Display());
    WaitFor("RewardedAppTabDialog/cashOutButton");
    RunFor(1s);
    Picture("offers");
    TapOn("RewardedAppTabDialog/cashOutButton");
    WaitFor("RewardedAppTabDialog/cashoutContainer");
}

TEST_F(RewardedPlayGallery, RewardedAppTabDialogWithoutOffers) {
    // Joins the programme without the tracked and completed offers of StartWithEarnings; the
    // overrides go in before the dialog opens, and the empty-list element confirms the result.
    StartInTheProgramme();
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"ltv_based_payouts", 1}, {"progressive_ltv", 0}})));
    WrapErrors(RewardedAppTabDialog::Display());
    WaitFor("RewardedAppTabDialog/offersEmpty");
}

TEST_F(RewardedPlayGallery, RewardedTabContent) {
    StartWithEarnings();
    // The override and the segment index both have to be set before Display, since the dialog is
    // waited on for the progress bar they bring.
    ASSERT_TRUE(Await(Manager().DevSetExperimentOverrides({{"progressive_ltv", 1}})));
    Record().set_rewarded_progressive_ltv_bar_segment_index(3);
    WrapErrors(RewardedAppTabDialog::Display());
    WaitFor("RewardedAppTabDialog/progressiveLtvProgressBar");
    RunFor(1s);
    Picture("bar");
    TapOn("RewardedAppTabDialog/cashOutButton");
    WaitFor("RewardedAppTabDialog/cashoutContainer");
}

TEST_F(RewardedPlayGallery, RewardedAppCashoutDialog) {
    StartWithEarnings();
    WrapErrors(RewardedAppCashoutDialog::Display(std::nullopt, "CAMPAIGN-CHOICE"));
    TypeInto("RewardedAppCashoutDialog/nameInput", "Annemarie Abendroth-Schneider");
    // The second email field stays blank, so tapping the button ends in the error text and not in
    // an order.
    TypeInto("RewardedAppCashoutDialog/emailInput01", "annemarie@example.com");
    TapOn("RewardedAppCashoutDialog/cashoutButton");
    WaitFor("RewardedAppCashoutDialog/errorText");
}

TEST_F(RewardedPlayBoundGallery, RewardedAppCashoutRefused) {
    // The alerts of an order that the service turned down, and, last, of one that never reached it.
    StartWithEarnings();
    WrapErrors(RewardedAppTabDialog::Display());
    // Places one order from the tab to the alert. A fault, if given, is injected before the first
    // tap and cleared once the alert is up, so it cannot affect later steps. Name and first email
    // are typed only while the record holds no email; the second field is filled for every order.
    const auto order = [this](std::optional<backend::Fault> fault) {
        if (fault) {
            Backend().InjectFault("Action=Withdraw", *fault);
        }
        TapOn("RewardedAppTabDialog/cashOutButton");
        WaitFor("RewardedAppTabDialog/cashoutContainer");
        // Picks the third product; at() throws if fewer are listed.
        TapOn(*FindAll("RewardedAppCashOutProductView").at(2));
        if (Record().rewarded_app_email().empty()) {
            TypeInto("RewardedAppCashoutDialog/nameInput", "Annemarie Abendroth-Schneider");
            TypeInto("RewardedAppCashoutDialog/emailInput01", "annemarie@example.com");
        }
        TypeInto("RewardedAppCashoutDialog/emailInput02", "annemarie@example.com");
        TapOn("RewardedAppCashoutDialog/cashoutButton");
        WaitFor("AlertDialog/okButton");
        RunFor(1s);
        Backend().ClearFaults();
    };
    // Without a fault the order reaches the backend and is refused by its limit.
    order(std::nullopt);
    Picture("refused");
    TapOn("AlertDialog/okButton");
    // The cash-out dialog has to be gone before the next order goes looking for the tab's button
    // again.
    ASSERT_TRUE(RunUntil([] { return !IsShowing("RewardedAppCashoutDialog"); }));
    // With the fault the request itself fails, and the logged error shows that it was tried three
    // times before the alert.
    order(backend::Fault::Fail);
    EXPECT_TRUE(TookError("after 3 attempts"));
}

TEST_F(RewardedPlayGallery, RewardedAppCashoutSuccessDialog) {
    StartWithEarnings();
    // The amount is in cents: 699 is the $6.99 that StartWithEarnings brings in.
    WrapErrors(RewardedAppCashoutSuccessDialog::Display(699, /*requiresApproval=*/true));
    WaitFor("RewardedAppCashoutSuccessDialog/okButton");
}

TEST_F(RewardedPlayGallery, RewardedAppOfferCelebrateDialog) {
    StartWithEarnings();
    // Uses 9803 because it is one of the two offers already completed.
    WrapErrors(RewardedAppOfferCelebrateDialog::Display(Manager().GetOffer(9803)));
    WaitFor("RewardedAppOfferCelebrateDialog/okButton");
}

TEST_F(RewardedPlayGallery, RewardedAppTutorialDialog) {
    StartWithEarnings();
    RewardedAppTutorialDialog::Display();
    WaitFor("RewardedAppTutorialDialog/okButton");
}

TEST_F(RewardedPlayGallery, RewardedProgressiveLtvNotificationDialog) {
    StartWithEarnings();
    // Built by hand in place of real progress: the bar goes from a quarter to a half for 25 cents.
    game::RewardedProgressiveLtvIncrementedModelEvent event;
    event.set_progress_fill_before(0.25f);
    event.set_progress_fill_now(0.5f);
    event.set_reward_usd_pennies(25);
    WrapErrors(RewardedProgressiveLtvNotificationDialog::Display(event));
    // It closes itself after 2.6 s, so the picture is taken while it shows.
    RunFor(1.2s);
    Picture("shown");
}

TEST_F(RewardedPlayGallery, RewardedProgressiveLtvRewardDialog) {
    StartWithEarnings();
    WrapErrors(RewardedProgressiveLtvRewardDialog::Display(500, 50));
    WaitFor("RewardedProgressiveLtvRewardDialog/claimButton");
    RunFor(1s);
    Picture("current");
    // Claiming swaps the buttons, so the wait for the done button marks the dialog's second state.
    TapOn("RewardedProgressiveLtvRewardDialog/claimButton");
    WaitFor("RewardedProgressiveLtvRewardDialog/doneButton");
}

TEST_F(RewardedPlayGallery, RewardedAppHUDButton) {
    StartWithEarnings();
    WaitFor("RewardedAppHUDButton");
}

} // namespace
} // namespace glimmer::test
