/*
 * Offers the button of the limited-time slot without `IsShown`, so the bar leaves showing and
 * hiding to the strip itself.
 */
#include "base/Installation.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/featurebar/LTOHUD.h"

namespace glimmer {

void InstallFeatureBar(Installation& /*install*/) {
    FeatureBarButtons::Offer<LTOHUD>({
        .Slot = FeatureBarSlot::LimitedTimeOffers,
        .Layout = "UI/LTO/LTOHUD",
        .Refresh = [](LTOHUD& strip) { WrapErrors(strip.Render()); },
    });
}

} // namespace glimmer
