#include "commands/offers/OfferCommands.h"
#include "gallery/Gallery.h"
#include "monetization/offers/LTOManager.h"
#include "support/Finger.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

/// The offer that matters most on the lobby's feature bar, with the longest discount text of the content.
TEST_F(GameGallery, LTOHUD) {
    UseContent({R"({"entityTemplateId": "e_lto_gallery_gems", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 7200, "displayPriority": 2, "discountKey": "lto_half_off",
        "presentation": {"colors": {"accent": "#9B5DE5"}}}}})",
                R"({"entityTemplateId": "e_lto_gallery_packs", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 172800, "displayPriority": 1, "discountKey": "lto_triple_pack_discount"}}})"});
    Start();
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_gallery_gems")));
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_gallery_packs")));
    RunFor(1s);
}

/// A short discount among the buttons of every feature, which shrink the bar's: it lies on its own button.
TEST_F(GameGallery, LTOHUDInAFullBar) {
    UseContent({R"({"entityTemplateId": "e_lto_gallery_swaps", "tags": ["LTO"], "components": {"lto":
        {"durationSeconds": 7200, "displayPriority": 2, "discountKey": "lto_swaps_discount"}}})"});
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 6}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    Run(ServiceLocator::LTO->StartCommand(Etid("e_lto_gallery_swaps")));
    // What the lobby opens by itself for such a player.
    for (int closed = 0; closed < 8 && ServiceLocator::UI->IsDialogOpen(); ++closed) {
        PressBack();
        RunFor(1s);
    }
}

} // namespace
} // namespace glimmer::test
