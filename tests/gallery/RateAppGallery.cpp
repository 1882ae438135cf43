/*
 * Shows the rating prompt as it opens, and what follows when its three-star button is tapped.
 */
#include "gallery/Gallery.h"
#include "ui/dialogs/RateAppSoftPromptDialog.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, RateAppSoftPromptDialog) {
    WrapErrors(RateAppSoftPromptDialog::Display());
}

TEST_F(Gallery, RateAppSoftPromptDialogFeedback) {
    WrapErrors(RateAppSoftPromptDialog::Display());
    TapOn("threeStars");
}

} // namespace
} // namespace glimmer::test
