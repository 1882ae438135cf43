#include "app/Registry.h"

#include "base/ServiceLocator.h"

#include "base/AssetManager.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/PlayerPreferencesManager.h"
#include "base/SoundManager.h"
#include "base/TimeManager.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/localization/FontManager.h"
#include "base/localization/LocalizationManager.h"
#include "base/services/RateAppManager.h"
#include "commands/admin/AdminManager.h"
#include "commands/economy/LevelManager.h"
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
#include "ui/Presenters.h"
#include "ui/framework/UIManager.h"
#include "ui/friends/FriendsListManager.h"

namespace glimmer {

namespace {

using SL = ServiceLocator;

void OnRemoteConfigUpdated() {
    if (SL::Ads) {
        SL::Ads->OnPlayerExperimentsLoaded();
    }
    if (SL::LevelManager) {
        SL::LevelManager->TearDown();
    }
}

// The registry is no object, so the bus itself owns the subscription.
void Subscribe() {
    SL::ViewEvents->Subscribe<game::RemoteConfigUpdatedViewEvent>(SL::ViewEvents.Get(),
                                                                  [] { OnRemoteConfigUpdated(); });
}

void Unsubscribe() {
    SL::ViewEvents->Unsubscribe<game::RemoteConfigUpdatedViewEvent>(SL::ViewEvents.Get());
}

} // namespace

void Registry::CreateProcessManagers() {

    // TODO(leaderboards): create GameLeaderboard, likewise
    if (!SL::ViewRequirements) {
        SL::ViewRequirements.Emplace();
    }
    if (!SL::Admin) {
        SL::Admin.Emplace();
    }
    if (!SL::LevelManager) {
        SL::LevelManager.Emplace();
    }
}

void Registry::Bootstrap() {
    SL::Compliance.Emplace();
    SL::RateApp.Emplace<AndroidRateAppManager>();
    // TODO(shop): create IapManager, and PreInit it once SL::ViewEvents is there
    SL::ViewEvents.Emplace();
    SL::Adjust.Emplace().Init();
    SL::S3Manager.Emplace<DummyS3Manager>().Init();
    SL::UI.Emplace().Init();
    InstallPresenters();
    SL::AssetManager.Emplace().Init();
    SL::ImageCache.Emplace();
    SL::Preferences.Emplace();
    SL::Sound.Emplace().Init();
    SL::Requests.Emplace();
    SL::Haptics.Emplace().Init();
    SL::Time.Emplace();
    SL::MOTDs.Emplace();
    // TODO(ad-ladder): create SL::AdLadders
    SL::SimulationManager.Emplace<LocalSimulationManager>();
    SL::GlobalEntityTemplateManager.Emplace();
    // TODO(shop): create and Init SL::ShopManager
    // TODO(leaderboards): create SL::GameLeaderboard anew
    SL::GameProfileManager.Emplace();
    SL::LocalizationManager.Emplace<glimmer::LocalizationManager>();
    SL::Fonts.Emplace();
    SL::Analytics.Emplace().Init();
    Stats::Sink = SL::Analytics.Shared();
    // TODO(offers): create SL::ProgressiveIap
    SL::ZorbickGameManager.Emplace();
    SL::DawgManager.Emplace().Init();
    SL::BotWordManager.Emplace().Init();
    SL::DailyChallengeManager.Emplace().Init();
    SL::SuggestedMatchManager.Emplace();
    SL::PersonalInviteLinkManager.Emplace();
    // TODO(duel-journey): create SL::DuelJourney
    SL::FtueUnlockingFeaturesManager.Emplace();
    // TODO(prize-games): create SL::PickPrize
    // TODO(temple): create SL::Temple
    // TODO(race-mode): create SL::RaceMode
    SL::WinStreakLadder.Emplace();
    SL::EnergyManager.Emplace();
    SL::FriendsListManager.Emplace();
    SL::HintPowerup.Emplace();
    // TODO(pets): create SL::PetManager
    // TODO(album): create SL::AlbumEventManager
    SL::LevelMatchManager.Emplace();
    SL::WinStreakLadder.Emplace();
    Unsubscribe();
    Subscribe();
}

void Registry::TearDown() {
    if (const auto ads = SL::Ads.Shared()) {
        SL::Ads = nullptr;
        ads->TearDown();
    }
    if (SL::LevelManager) {
        SL::LevelManager->TearDown();
    }
    if (SL::Sound) {
        SL::Sound->TearDown();
    }
    if (SL::Compliance) {
        SL::Compliance->TearDown();
    }
}

} // namespace glimmer
