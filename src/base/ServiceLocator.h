#pragma once

#include "common/Slot.h"

namespace glimmer {

class AchievementsManager;
class AdLadderManager;
class AdMediationManager;
class AdjustManager;
class AdminManager;
class AlbumEventManager;
class AnalyticsManager;
class AssetManager;
class BotWordManager;
class BugSnagManager;
class CollectionLevelManager;
class ComplianceManager;
class DAWGManager;
class DailyChallengeManager;
class DailyLeaderboardManager;
class DeepLinkManager;
class DuelJourneyManager;
class EnergyManager;
class EntityTemplateManager;
class FeatureHardBotManager;
class FeatureManager;
class FirebaseApp;
class FontManager;
class FriendsListManager;
class FtueUnlockingFeaturesManager;
class GamePresenter;
class GameChatManager;
class GameEventManager;
class GameLeaderboardManager;
class GameLeagueManager;
class GameMatchManager;
class GameProfileManager;
class GameStakesManager;
class GameTeamManager;
class GlobalExperimentManager;
class HapticsManager;
class HighScoreEventManager;
class HintPowerupManager;
class HttpRequestManager;
class IIAPManager;
class ILevelDataManager;
class ILocalizationManager;
class IRateAppManager;
class IS3Manager;
class ISimulationManager;
class ImageCache;
class LTOManager;
class LevelManager;
class LevelMatchManager;
class LinkManager;
class LocalNotifManager;
class MOTDManager;
class ManifestManager;
class PersonalInviteLinkManager;
class PetManager;
class PickPrizeManager;
class PiggyBankManager;
class PlayerPreferencesManager;
class Presenter;
class ProductCatalogManager;
class ProgressiveIapManager;
class PromoCodeManager;
class QuibboManager;
class RaceModeManager;
class RegeneratingResourceManager;
class RemoteConfigurationManager;
class RewardedPlayManager;
class SeasonalAchievementsManager;
class ShopManager;
class SocialManager;
class SoundManager;
class StorageManager;
class SuggestedMatchManager;
class TaskManager;
class TeamEventManager;
class TempleManager;
class TimeManager;
class TotalScoreEventManager;
class TurnProgressChestManager;
class UIManager;
class UXScriptManager;
class UniversalGameConfigurationManager;
class UserAccountManager;
class ViewEventBus;
class ViewRequirementsManager;
class WinStreakLadderManager;
class XPromoManager;
class ZorbickGameManager;

/// The registry through which the game's long-lived managers find each other. Main thread only.
/// A slot is empty until start-up fills it, and keeps its manager across a restart until the next start-up replaces it.
struct ServiceLocator {
    ServiceLocator() = delete;

    /// Empties every slot and resets GameState, as at the start of the process: for quitting, and between tests.
    static void Reset();

    // The application and the device
    static inline Slot<glimmer::TimeManager> Time{"Time"};
    static inline Slot<glimmer::HttpRequestManager> Requests{"Requests"};
    static inline Slot<glimmer::AssetManager> AssetManager{"AssetManager"};
    static inline Slot<glimmer::PlayerPreferencesManager> Preferences{"Preferences"};
    static inline Slot<glimmer::SoundManager> Sound{"Sound"};
    static inline Slot<glimmer::HapticsManager> Haptics{"Haptics"};
    static inline Slot<glimmer::ILocalizationManager> LocalizationManager{"LocalizationManager"};
    static inline Slot<glimmer::FontManager> Fonts{"Fonts"};
    static inline Slot<glimmer::LocalNotifManager> LocalNotifs{"LocalNotifs"};
    static inline Slot<glimmer::IRateAppManager> RateApp{"RateApp"};
    static inline Slot<glimmer::DeepLinkManager> DeepLinkManager{"DeepLinkManager"};
    static inline Slot<glimmer::AnalyticsManager> Analytics{"Analytics"};
    static inline Slot<glimmer::BugSnagManager> BugSnag{"BugSnag"};
    static inline Slot<glimmer::FirebaseApp> Firebase{"Firebase"};

    // Configuration and content
    static inline Slot<glimmer::RemoteConfigurationManager> RemoteConfiguration{"RemoteConfiguration"};
    static inline Slot<glimmer::UniversalGameConfigurationManager> UniversalGameConfiguration{
        "UniversalGameConfiguration"};
    static inline Slot<glimmer::GlobalExperimentManager> GlobalExperimentManager{"GlobalExperimentManager"};
    static inline Slot<glimmer::ManifestManager> Manifest{"Manifest"};
    static inline Slot<glimmer::EntityTemplateManager> GlobalEntityTemplateManager{"GlobalEntityTemplateManager"};
    static inline Slot<glimmer::ILevelDataManager> LevelData{"LevelData"};
    static inline Slot<glimmer::FeatureManager> Features{"Features"};
    static inline Slot<glimmer::MOTDManager> MOTDs{"MOTDs"};

    // The player's state
    static inline Slot<glimmer::ISimulationManager> SimulationManager{"SimulationManager"};
    static inline Slot<glimmer::RegeneratingResourceManager> RegeneratingResourceManager{"RegeneratingResourceManager"};
    static inline Slot<glimmer::LevelManager> LevelManager{"LevelManager"};
    static inline Slot<glimmer::CollectionLevelManager> CollectionLevelManager{"CollectionLevelManager"};
    static inline Slot<glimmer::AdminManager> Admin{"Admin"};
    static inline Slot<glimmer::IS3Manager> S3Manager{"S3Manager"};

    // Screens and tutorials
    static inline Slot<glimmer::UIManager> UI{"UI"};
    /// What the managers below the views show, and the game's own part of it; the views fill them.
    static inline Slot<glimmer::Presenter> Presenter{"Presenter"};
    static inline Slot<glimmer::GamePresenter> GamePresenter{"GamePresenter"};
    static inline Slot<glimmer::ViewEventBus> ViewEvents{"ViewEvents"};
    static inline Slot<glimmer::ViewRequirementsManager> ViewRequirements{"ViewRequirements"};
    static inline Slot<glimmer::UXScriptManager> UXScripts{"UXScripts"};
    static inline Slot<glimmer::FtueUnlockingFeaturesManager> FtueUnlockingFeaturesManager{
        "FtueUnlockingFeaturesManager"};

    // Playing
    static inline Slot<glimmer::ZorbickGameManager> ZorbickGameManager{"ZorbickGameManager"};
    static inline Slot<glimmer::DAWGManager> DawgManager{"DawgManager"};
    static inline Slot<glimmer::BotWordManager> BotWordManager{"BotWordManager"};
    static inline Slot<glimmer::HintPowerupManager> HintPowerup{"HintPowerup"};
    static inline Slot<glimmer::GameMatchManager> Matches{"Matches"};
    static inline Slot<glimmer::SuggestedMatchManager> SuggestedMatchManager{"SuggestedMatchManager"};
    static inline Slot<glimmer::LevelMatchManager> LevelMatchManager{"LevelMatchManager"};
    static inline Slot<glimmer::GameProfileManager> GameProfileManager{"GameProfileManager"};
    static inline Slot<glimmer::GameStakesManager> GameStakes{"GameStakes"};
    static inline Slot<glimmer::EnergyManager> EnergyManager{"EnergyManager"};
    static inline Slot<glimmer::TurnProgressChestManager> TurnProgressChestManager{"TurnProgressChestManager"};
    static inline Slot<glimmer::WinStreakLadderManager> WinStreakLadder{"WinStreakLadder"};
    static inline Slot<glimmer::DuelJourneyManager> DuelJourney{"DuelJourney"};
    static inline Slot<glimmer::FeatureHardBotManager> FeatureHardBotManager{"FeatureHardBotManager"};
    static inline Slot<glimmer::DailyChallengeManager> DailyChallengeManager{"DailyChallengeManager"};
    static inline Slot<glimmer::QuibboManager> QuibboManager{"QuibboManager"};

    // Accounts and social play
    static inline Slot<glimmer::UserAccountManager> UserAccountManager{"UserAccountManager"};
    static inline Slot<glimmer::StorageManager> StorageManager{"StorageManager"};
    static inline Slot<glimmer::ProductCatalogManager> ProductCatalog{"ProductCatalog"};
    static inline Slot<glimmer::PromoCodeManager> PromotionCodeManager{"PromotionCodeManager"};
    static inline Slot<glimmer::LinkManager> LinkManager{"LinkManager"};
    static inline Slot<glimmer::SocialManager> Social{"Social"};
    static inline Slot<glimmer::ImageCache> ImageCache{"ImageCache"};
    static inline Slot<glimmer::FriendsListManager> FriendsListManager{"FriendsListManager"};
    static inline Slot<glimmer::PersonalInviteLinkManager> PersonalInviteLinkManager{"PersonalInviteLinkManager"};
    static inline Slot<glimmer::GameTeamManager> Teams{"Teams"};
    static inline Slot<glimmer::GameChatManager> Chat{"Chat"};

    // Competitions
    static inline Slot<glimmer::GameEventManager> Events{"Events"};
    static inline Slot<glimmer::TeamEventManager> TeamEventManager{"TeamEventManager"};
    static inline Slot<glimmer::GameLeagueManager> Leagues{"Leagues"};
    static inline Slot<glimmer::GameLeaderboardManager> GameLeaderboard{"GameLeaderboard"};
    static inline Slot<glimmer::DailyLeaderboardManager> DailyLeaderboardManager{"DailyLeaderboardManager"};
    static inline Slot<glimmer::HighScoreEventManager> HighScoreEventManager{"HighScoreEventManager"};
    static inline Slot<glimmer::TotalScoreEventManager> TotalScoreEventManager{"TotalScoreEventManager"};
    static inline Slot<glimmer::RaceModeManager> RaceMode{"RaceMode"};

    // The meta game
    static inline Slot<glimmer::AchievementsManager> Achievements{"Achievements"};
    static inline Slot<glimmer::SeasonalAchievementsManager> SeasonalAchievements{"SeasonalAchievements"};
    static inline Slot<glimmer::AlbumEventManager> AlbumEventManager{"AlbumEventManager"};
    static inline Slot<glimmer::PetManager> PetManager{"PetManager"};
    static inline Slot<glimmer::TempleManager> Temple{"Temple"};
    static inline Slot<glimmer::TaskManager> Task{"Task"};
    static inline Slot<glimmer::PickPrizeManager> PickPrize{"PickPrize"};

    // Shop and advertising
    static inline Slot<glimmer::ShopManager> ShopManager{"ShopManager"};
    static inline Slot<glimmer::IIAPManager> IapManager{"IapManager"};
    static inline Slot<glimmer::ProgressiveIapManager> ProgressiveIap{"ProgressiveIap"};
    static inline Slot<glimmer::LTOManager> LTO{"LTO"};
    static inline Slot<glimmer::PiggyBankManager> PiggyBank{"PiggyBank"};
    static inline Slot<glimmer::AdMediationManager> Ads{"Ads"};
    static inline Slot<glimmer::AdLadderManager> AdLadders{"AdLadders"};
    static inline Slot<glimmer::XPromoManager> XPromo{"XPromo"};
    static inline Slot<glimmer::AdjustManager> Adjust{"Adjust"};
    static inline Slot<glimmer::ComplianceManager> Compliance{"Compliance"};
    static inline Slot<glimmer::RewardedPlayManager> RewardedPlay{"RewardedPlay"};
};

} // namespace glimmer
