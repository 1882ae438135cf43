/*
 * Registers the moments at which the tutorial's services are created, keeping a view requirements
 * service that is already in place.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "meta/tutorial/ViewRequirementsManager.h"

namespace glimmer {

void InstallTutorial(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::ProcessStart, SL::ViewRequirements, [] {
        if (!SL::ViewRequirements) {
            SL::ViewRequirements.Emplace();
        }
    });
    install.At(Moment::Bootstrap, SL::FtueUnlockingFeaturesManager, [] { SL::FtueUnlockingFeaturesManager.Emplace(); });
    // Init reads the player's tuning and templates, so it has to wait for the player.
    install.At(Moment::PlayerLoaded, SL::UXScripts, [] { SL::UXScripts.Emplace().Init(); });
}

} // namespace glimmer
