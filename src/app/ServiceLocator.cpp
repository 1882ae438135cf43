/*
 * Fills, replaces and empties the slots through which the game reaches its managers.
 * CreateProcessManagers fills only empty slots, so its managers last from run to run, while
 * Bootstrap makes its own anew at each call. Bootstrap also subscribes to the remote
 * configuration's update on the bus it has just made, which passes the news to the ads and level
 * managers. TearDown stops a few managers between runs; Reset empties every slot.
 */
#include "app/ServiceLocator.h"

#include "app/AssetManager.h"
#include "app/GameConstants.h"
#include "app/GameState.h"
#include "app/HapticsManager.h"
#include "app/PlayerPreferencesManager.h"
#include "app/SoundManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/localization/FontManager.h"
#include "app/localization/LocalizationManager.h"
#include "app/services/RateAppManager.h"
#include "commands/admin/AdminManager.h"
#include "commands/economy/LevelManager.h"
#include "common/TimeManager.h"
#include "common/http/HttpRequestManager.h"
#include "content/EntityTemplateManager.h"
#include "content/motd/MOTDManager.h"
#include "events/ViewEventBus.h"
#include "game/DAWGManager.h"
#include "game/EnergyManager.h"
#include "game/GameProfileManager.h"
#include "game/HintPowerupManager.h"
#include "game/WinStreakLadderManager.h"
#include "game/ZorbickGameManager.h"
#include "game/bots/BotWordManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/ViewRequirementsManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/attribution/AdjustManager.h"
#include "monetization/consent/ComplianceManager.h"
#include "services/social/ImageCache.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/storage/S3Manager.h"
#include "simulation/LocalSimulationManager.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {

void ServiceLocator::CreateProcessManagers() {
    // TODO(leaderboards): create GameLeaderboard, likewise
    if (!ViewRequirements) {
        ViewRequirements.Emplace();
    }
    if (!Admin) {
        Admin.Emplace();
    }
    if (!LevelManager) {
        LevelManager.Emplace();
    }
}

// The order matters: an Init runs as soon as its manager is made, when the slots filled further
// down are still empty or hold an earlier run's manager.
void ServiceLocator::Bootstrap() {
    Compliance.Emplace();
    RateApp.Emplace<AndroidRateAppManager>();
    // TODO(shop): create IapManager, and PreInit it once ViewEvents is there
    ViewEvents.Emplace();
    Adjust.Emplace().Init();
    S3Manager.Emplace<DummyS3Manager>().Init();
    UI.Emplace().Init();
    AssetManager.Emplace().Init();
    ImageCache.Emplace();
    Preferences.Emplace();
    Sound.Emplace().Init();
    Requests.Emplace();
    Haptics.Emplace().Init();
    Time.Emplace();
    MOTDs.Emplace();
    // TODO(ad-ladder): create AdLadders
    SimulationManager.Emplace<LocalSimulationManager>();
    GlobalEntityTemplateManager.Emplace();
    // TODO(shop): create and Init ShopManager
    // TODO(leaderboards): create GameLeaderboard anew
    GameProfileManager.Emplace();
    // The type is qualified because the slot of the same name hides it inside this class.
    LocalizationManager.Emplace<glimmer::LocalizationManager>();
    Fonts.Emplace();
    Analytics.Emplace().Init();
    // Set at each Bootstrap, since Analytics has just been replaced and the counts should reach
    // the new manager.
    Stats::Sink = Analytics.Shared();
    // TODO(offers): create ProgressiveIap
    ZorbickGameManager.Emplace();
    DawgManager.Emplace().Init();
    BotWordManager.Emplace().Init();
    DailyChallengeManager.Emplace().Init();
    SuggestedMatchManager.Emplace();
    PersonalInviteLinkManager.Emplace();
    // TODO(duel-journey): create DuelJourney
    FtueUnlockingFeaturesManager.Emplace();
    // TODO(prize-games): create PickPrize
    // TODO(temple): create Temple
    // TODO(race-mode): create RaceMode
    WinStreakLadder.Emplace();
    EnergyManager.Emplace();
    FriendsListManager.Emplace();
    HintPowerup.Emplace();
    // TODO(pets): create PetManager
    // TODO(album): create AlbumEventManager
    LevelMatchManager.Emplace();
    WinStreakLadder.Emplace();
    // Removing first keeps the handler subscribed once. Both calls use ViewEvents untested, so
    // they must follow its Emplace.
    Unsubscribe();
    Subscribe();
}

void ServiceLocator::TearDown() {
    // The local pointer keeps the manager alive while its slot is emptied, so whoever looks it up
    // during its teardown finds none. A repeated call finds the slot empty and skips it.
    if (const auto ads = Ads.Shared()) {
        Ads = nullptr;
        ads->TearDown();
    }
    // This manager and the two below are stopped but keep their slots. The next Bootstrap replaces
    // Sound and Compliance, while LevelManager is used again.
    if (LevelManager) {
        LevelManager->TearDown();
    }
    if (Sound) {
        Sound->TearDown();
    }
    if (Compliance) {
        Compliance->TearDown();
    }
}

void ServiceLocator::Reset() {
    // This takes the process managers too, so CreateProcessManagers has to run again before they
    // are used.
    SlotBase::EmptyAll();
    GameState::Reset();
    GameConstants::AreAdsEnabled = true;
}

void ServiceLocator::Subscribe() {
    // The registry is no object, so the bus itself owns the subscription.
    ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(ViewEvents.Get(), [] { OnRemoteConfigUpdated(); });
}

void ServiceLocator::Unsubscribe() {
    // The owner given here must be the one Subscribe gave, the bus itself.
    ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(ViewEvents.Get());
}

void ServiceLocator::OnRemoteConfigUpdated() {
    // Bootstrap does not fill Ads, so the event can arrive while that slot is empty.
    if (Ads) {
        Ads->OnPlayerExperimentsLoaded();
    }
    if (LevelManager) {
        LevelManager->TearDown();
    }
}

} // namespace glimmer
