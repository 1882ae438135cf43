#include "app/ServiceLocator.h"

#include "app/GameConstants.h"
#include "app/GameState.h"
#include "app/HapticsManager.h"
#include "app/PlayerPreferencesManager.h"
#include "app/SoundManager.h"
#include "app/localization/FontManager.h"
#include "app/localization/LocalizationManager.h"
#include "commands/economy/LevelManager.h"
#include "common/TimeManager.h"
#include "common/http/HttpRequestManager.h"
#include "content/EntityTemplateManager.h"
#include "content/motd/MOTDManager.h"
#include "events/ViewEventBus.h"
#include "game/DAWGManager.h"
#include "simulation/LocalSimulationManager.h"

namespace glimmer {

void ServiceLocator::CreateProcessManagers() {
    // TODO(startup): GameLeaderboard, ViewRequirements and Admin, likewise
    if (!LevelManager) {
        LevelManager.Emplace();
    }
}

void ServiceLocator::Bootstrap() {
    // TODO(startup): create the other managers that need no service and no account, each at its place in the order
    ViewEvents.Emplace();
    Preferences.Emplace();
    Sound.Emplace().Init();
    Haptics.Emplace().Init();
    Requests.Emplace();
    Time.Emplace();
    MOTDs.Emplace();
    SimulationManager.Emplace<LocalSimulationManager>();
    GlobalEntityTemplateManager.Emplace();
    LocalizationManager.Emplace<glimmer::LocalizationManager>();
    Fonts.Emplace();
    DawgManager.Emplace().Init();
    Unsubscribe();
    Subscribe();
}

void ServiceLocator::TearDown() {
    // TODO(ads): tear down Ads, if it is there, and empty its slot
    if (LevelManager) {
        LevelManager->TearDown();
    }
    if (Sound) {
        Sound->TearDown();
    }
    // TODO(startup): tear down Compliance, if it is there
}

void ServiceLocator::Reset() {
    SlotBase::EmptyAll();
    GameState::Reset();
    GameConstants::AreAdsEnabled = true;
}

void ServiceLocator::Subscribe() {
    // The registry is no object, so the bus itself owns the subscription.
    ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(ViewEvents.Get(), [] { OnRemoteConfigUpdated(); });
}

void ServiceLocator::Unsubscribe() {
    ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(ViewEvents.Get());
}

void ServiceLocator::OnRemoteConfigUpdated() {
    // TODO(ads): call Ads->OnPlayerExperimentsLoaded(), if it is there
    if (LevelManager) {
        LevelManager->TearDown();
    }
}

} // namespace glimmer
