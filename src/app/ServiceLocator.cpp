#include "app/ServiceLocator.h"

#include "app/GameConstants.h"
#include "app/GameState.h"
#include "commands/economy/LevelManager.h"
#include "common/TimeManager.h"
#include "common/http/HttpRequestManager.h"
#include "events/ViewEventBus.h"
#include "game/DAWGManager.h"
#include "simulation/LocalSimulationManager.h"

namespace glimmer {

void ServiceLocator::CreateProcessManagers() {
    // TODO(startup): fill GameLeaderboard, ViewRequirements, Admin
    if (!LevelManager) {
        LevelManager.Emplace();
    }
}

void ServiceLocator::Bootstrap() {
    // TODO(startup): create the other managers that need no service and no account, in their order
    Requests.Emplace();
    Time.Emplace();
    ViewEvents.Emplace();
    SimulationManager.Emplace<LocalSimulationManager>();
    DawgManager.Emplace().Init();
    Unsubscribe();
    Subscribe();
}

void ServiceLocator::TearDown() {
    // TODO(startup): tear down Ads (and empty its slot), Sound and Compliance, each if it is there
    if (LevelManager) {
        LevelManager->TearDown();
    }
}

void ServiceLocator::Reset() {
    SlotBase::EmptyAll();
    GameState::Reset();
    GameConstants::AreAdsEnabled = true;
}

void ServiceLocator::Subscribe() {
    // TODO(startup): subscribe OnRemoteConfigUpdated to RemoteConfigUpdatedViewEvent
}

void ServiceLocator::Unsubscribe() {
    // TODO(startup): end that subscription
}

void ServiceLocator::OnRemoteConfigUpdated(const game::ViewEvent&) {
    // TODO(startup): call Ads->OnPlayerExperimentsLoaded(), if it is there
    if (LevelManager) {
        LevelManager->TearDown();
    }
}

} // namespace glimmer
