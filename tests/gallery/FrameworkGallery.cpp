#include "base/localization/Loc.h"
#include "gallery/Gallery.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/HandOffDialog.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer::test {
namespace {

/// More gems than any package holds, so that the alert itself shows and not a package.
TEST_F(Gallery, AlertDialog) {
    WrapErrors(AlertDialog::DisplayOutOfPremium(100000));
}

/// The longest of the alerts of a word whose pass had no answer.
TEST_F(Gallery, TurnUnansweredAlert) {
    WrapErrors(AlertDialog::Display(Loc::alize("turn_unanswered_header"), Loc::alize("turn_unknown_body")));
}

/// A resignation that the service did not take.
TEST_F(Gallery, ConcedeRefusedAlert) {
    WrapErrors(AlertDialog::Display(Loc::alize("oops"), Loc::alize("concede_failed_body")));
}

/// A free guess whose video ended after its word's day.
TEST_F(Gallery, QuibboFreeGuessTooLateAlert) {
    WrapErrors(
        AlertDialog::Display(Loc::alize("quibbo_extra_too_late_title"), Loc::alize("quibbo_extra_too_late_body")));
}

/// A subscription that content put where the shop or an offer sells one-off products.
TEST_F(Gallery, SubscriptionNotSoldAlert) {
    WrapErrors(
        AlertDialog::Display(Loc::alize("subscription_not_sold_header"), Loc::alize("subscription_not_sold_body")));
}

/// The same alert in its second look, which the developer hub's sample shows.
TEST_F(Gallery, AlertDialogSecondLook) {
    WrapErrors(
        AlertDialog::DisplayInLayout(AlertDialog::SecondLayout, Loc::alize("oops"), Loc::alize("concede_failed_body")));
}

TEST_F(Gallery, HandOffDialog) {
    WrapErrors(HandOffDialog::Display(
        {.What = HandOff::Kind::Mail,
         .To = "support@quillfen.example",
         .Subject = "Glimmer Hop Support Request (Version: 1.4.0, Build: 1.1.H)",
         .Text = "\n\n------- My Info -------\nScreen Name: Tad#4821\nPlatform: Desktop\nDevice: phone\nCountry: "
                 "Germany\nOS: Debian GNU/Linux 12\nTPT: 01:02:05\nTAS: 3\nSent On: 3/11/2026 10:42"}));
}

TEST_F(Gallery, ConfirmDialog) {
    PressBack();
}

TEST_F(Gallery, ConfirmSpendDialog) {
    WrapErrors(ConfirmSpendDialog::Display("Golden tiles", "Spend your gems on a new look?", 12500, true, "Not now"));
}

TEST_F(Gallery, LoadingScreen) {
    WrapErrors(LoadingScreen::Display());
}

} // namespace
} // namespace glimmer::test
