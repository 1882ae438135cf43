#include "app/Registry.h"

#include "app/Features.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "services/ServiceCommand.h"

namespace glimmer {
namespace {

using Order = Installation::Order;

// Each moment's steps in the order in which the game makes and calls its managers: a manager may use those made before
// it. Names are those of the registry's slots; a place that no installed feature fills is passed over.

const Order ProcessStartOrder{"GameLeaderboard", "ViewRequirements", "Admin", "LevelManager"};

const Order BootstrapOrder{
    "Compliance", "RateApp", "IapManager", "ViewEvents", "IapManagerPreInit", "Adjust", "S3Manager", "UI", "Presenters",
    "SkipItsPresenter", "AssetManager", "ImageCache", "Preferences", "Sound", "Requests", "Haptics", "Time", "MOTDs",
    "AdLadders", "SimulationManager", "GlobalEntityTemplateManager", "ShopManager", "GameLeaderboard",
    "GameProfileManager", "LocalizationManager", "Fonts", "Analytics", "ProgressiveIap", "ZorbickGameManager",
    "DawgManager", "BotWordManager", "DailyChallengeManager", "SuggestedMatchManager", "PersonalInviteLinkManager",
    "DuelJourney", "FtueUnlockingFeaturesManager", "PickPrize", "Temple", "RaceMode", "WinStreakLadder",
    "EnergyManager", "FriendsListManager", "HintPowerup", "PetManager", "AlbumEventManager", "LevelMatchManager",
    "DailyBonusPresenter", "XPromoPresenter", "DailyLeaderboardPresenter", "ScoreEventPresenter",
    "DuelJourneyPresenter", "RaceModePresenter", "RewardedPlayPresenter", "TeamEventPresenter",
    // Last, once every manager that listens for it is there.
    "RemoteConfigSubscription"};

const Order DiscoveredOrder{"MOTDs", "XPromo"};

const Order PlayerLoadedOrder{"PromotionCodeManager",
                              "PromotionClaims",
                              "UXScripts",
                              "Achievements",
                              "PiggyBank",
                              "SeasonalAchievements",
                              "TeamEventManager",
                              "Task",
                              "LTO",
                              "Trace",
                              "MOTDs",
                              "XPromo",
                              "AdLadders",
                              "CollectionLevelManager",
                              "GameProfileManager",
                              "RegeneratingResourceManager",
                              "TurnProgressChestManager",
                              "HighScoreEventManager",
                              "TotalScoreEventManager",
                              "DailyLeaderboardManager",
                              "FeatureHardBotManager",
                              "QuibboManager",
                              "PrizeWheels"};

const Order SocialStartedOrder{"Events", "Teams", "Leagues", "Chat", "GameStakes", "Matches", "GameLeaderboard"};

const Order RemoteConfigUpdatedOrder{"Ads", "LevelManager"};

// What a start reads once, read again when the day turns, in the start's order: discovery's configuration and the
// player's active day, then the social start-up's catalogues, then what the managers made from them; last the content,
// whose new version the game takes up by starting again.
const Order DayTurnedOrder{"ProductCatalog",
                           "Trace",
                           "Ads",
                           "ActiveDay",
                           "MOTDs",
                           "XPromo",
                           "Social",
                           "PersonalInviteLinkManager",
                           "Matches",
                           "TeamEventManager",
                           "DailyLeaderboardManager",
                           "HighScoreEventManager",
                           "TotalScoreEventManager",
                           "IapManager",
                           "LTO",
                           "SeasonalAchievements",
                           "Achievements",
                           "PromotionClaims",
                           "RewardedPlay",
                           "CollectionLevelManager",
                           "Manifest"};

const Order TearDownOrder{"Ads", "LevelManager", "Sound", "Compliance"};

const Order AccountDeletedOrder{};

const Order& OrderOf(Moment moment) {
    switch (moment) {
    case Moment::ProcessStart:
        return ProcessStartOrder;
    case Moment::Bootstrap:
        return BootstrapOrder;
    case Moment::Discovered:
        return DiscoveredOrder;
    case Moment::PlayerLoaded:
        return PlayerLoadedOrder;
    case Moment::SocialStarted:
        return SocialStartedOrder;
    case Moment::RemoteConfigUpdated:
        return RemoteConfigUpdatedOrder;
    case Moment::DayTurned:
        return DayTurnedOrder;
    case Moment::TearDown:
        return TearDownOrder;
    case Moment::AccountDeleted:
        return AccountDeletedOrder;
    }
    return AccountDeletedOrder;
}

/// Once a process, before anything is made.
Installation& Installed() {
    Installation& installation = Installation::Current();
    if (installation.IsEmpty()) {
        InstallFeatures(installation);
        installation.SetOrder(OrderOf);
    }
    return installation;
}

} // namespace

void Registry::InstallFeatures() {
    Installed();
}

void Registry::CreateProcessManagers() {
    Installed().Run(Moment::ProcessStart);
}

void Registry::Bootstrap() {
    Installed().Run(Moment::Bootstrap);
}

void Registry::TearDown() {
    Installed().Run(Moment::TearDown);
    // The next run identifies the player anew, and keeps its own session.
    Services::KeepSessionWith(nullptr);
}

} // namespace glimmer
