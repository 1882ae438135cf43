/*
 * Takes the promotion code dialog through three states: freshly opened, submitted with nothing
 * typed, and submitted with a code that ends in the error label.
 */
#include "gallery/Gallery.h"
#include "ui/shop/PromotionCodeEntryDialog.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, PromotionCodeEntryDialog) {
    Start();
    WrapErrors(PromotionCodeEntryDialog::Display());
    WaitFor("PromotionCodeEntryDialog/inputField");
    RunFor(1s);
    Picture("empty");
    TapOn("PromotionCodeEntryDialog/submitButton");
    WaitFor("PromotionCodeEntryDialog/errorLabel");
    RunFor(1s);
    Picture("nothing_typed");
    TypeInto("PromotionCodeEntryDialog/inputField", "SPRING-FROGS");
    TapOn("PromotionCodeEntryDialog/submitButton");
    WaitFor("PromotionCodeEntryDialog/errorLabel");
}

} // namespace
} // namespace glimmer::test
