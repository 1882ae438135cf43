/*
 * Offers the energy widget to the home screen's top bar, where it is shown while the energy
 * feature is unlocked.
 */
#include "base/Feature.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/widgets/resources/ResourceEnergyWidget.h"

namespace glimmer {

void InstallEnergyViews(Installation& /*install*/) {
    // The player's energy stands beside the coins while energy is unlocked.
    HomeTopBarElements.Offer("Energy", {.Layout = "UI/Widgets/EnergyWidget",
                                        .Element = "energyWidget",
                                        .Render =
                                            [](GameObject& widget) {
                                                // A layout without the widget component is
                                                // tolerated: it skips the initialisation but still
                                                // gets its visibility set.
                                                if (const Ref<ResourceEnergyWidget> energy =
                                                        widget.GetComponent<ResourceEnergyWidget>()) {
                                                    energy->Init();
                                                }
                                                // The same condition as IsShown, asked again on each
                                                // render, so a widget already placed follows the
                                                // feature too.
                                                widget.SetActive(Feature::IsUnlocked(KnownETs::FeatureEnergy));
                                            },
                                        .IsShown = [] { return Feature::IsUnlocked(KnownETs::FeatureEnergy); }});
}

} // namespace glimmer
