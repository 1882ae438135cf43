#include "gallery/Gallery.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/LoadingScreen.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, AlertDialog) {
    WrapErrors(AlertDialog::DisplayOutOfPremium(25));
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
