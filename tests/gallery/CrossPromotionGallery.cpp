/*
 * Shows the two promotion dialogs under the same experiment variant, the first opened by hand and
 * the second left to come up by itself after the start.
 */
#include "gallery/Gallery.h"
#include "monetization/xpromo/XPromoManager.h"
#include "ui/motd/MOTDDialog.h"
#include "ui/xpromo/XPromoDialog.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, XPromoDialog) {
    SetVariant("promo_preview", 1);
    // Takes the MOTDs out of the discovery before the game starts and reads it.
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}})");
    Start();
    WrapErrors(ServiceLocator::XPromo->Display(ServiceLocator::XPromo->GetXPromo().value()));
    WaitFor("XPromoDialog/okButton");
}

TEST_F(GameGallery, MOTDDialog) {
    SetVariant("promo_preview", 1);
    Start();
    WaitFor("MOTDDialog/actionButton");
    RunFor(1s);
    Picture("claim");
    TapOn("MOTDDialog/forwardButton");
}

} // namespace
} // namespace glimmer::test
