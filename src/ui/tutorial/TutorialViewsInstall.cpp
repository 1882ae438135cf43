#include "base/GameRoot.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "commands/admin/AdminCommand.h"
#include "engine/core/Waits.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/lobby/home/HomeOffers.h"

namespace glimmer {
namespace {

Task<> SkipFtue() {
    ServiceLocator::SimulationManager->SetPersistenceEnabled(true);
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->ForceCompleteCurrentScript();
    }
    co_await Enqueue(AdminCommand::SkipFtue());
    // Skipped, the lobby's and the chest's lessons do not come after it either.
    co_await Enqueue(AdminCommand::CompleteFirstLessons());
    co_await Delay(500ms);
    ServiceLocator::SimulationManager->Suspend();
    co_await Delay(500ms);
    GameRoot::Current->Restart();
}

} // namespace

void InstallTutorialViews(Installation& /*install*/) {
    HomeAutoDialogs.Offer("FeatureUnlocked", {.TryShow = [] {
                              return CompletedTask(
                                  ServiceLocator::FtueUnlockingFeaturesManager->TryShowFeatureUnlockedDialog());
                          }});
    CommonDeveloperTools.Offer("SkipFtue", {{.Label = "Skip FTUE", .Action = Starts(SkipFtue), .LeavesHub = true}});
}

} // namespace glimmer
