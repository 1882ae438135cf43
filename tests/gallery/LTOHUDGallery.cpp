#include "commands/offers/OfferCommands.h"
#include "gallery/Gallery.h"
#include "monetization/offers/LTOManager.h"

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

} // namespace
} // namespace glimmer::test
