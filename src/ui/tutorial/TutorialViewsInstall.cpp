#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {

void InstallTutorialViews(Installation& /*install*/) {
    HomeAutoDialogs.Offer("FeatureUnlocked", {.TryShow = [] {
                              return CompletedTask(
                                  ServiceLocator::FtueUnlockingFeaturesManager->TryShowFeatureUnlockedDialog());
                          }});
}

} // namespace glimmer
