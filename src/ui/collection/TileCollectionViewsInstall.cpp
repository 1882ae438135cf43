#include "base/Feature.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "ui/collection/NewTilesDialog.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

void InstallTileCollectionViews(Installation& /*install*/) {
    HomeAutoDialogs.Offer(
        "NewTiles",
        HomeAutoDialog::WhenDue(
            [] { return Feature::IsUnlocked(KnownETs::FeatureNewTilesDialog) && NewTilesDialog::ShouldDisplay(); },
            [] { WrapErrors(NewTilesDialog::Display()); }));
}

} // namespace glimmer
