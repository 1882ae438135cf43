#pragma once

#include "common/Slot.h"

namespace glimmer {

class AdMediationManager;
class AdjustManager;
class AdminManager;
class AnalyticsManager;
class AssetManager;
class BotWordManager;
class BugSnagManager;
class CollectionLevelManager;
class ComplianceManager;
class DAWGManager;
class DailyChallengeManager;
class DeepLinkManager;
class EnergyManager;
class EntityTemplateManager;
class FeatureHardBotManager;
class FeatureManager;
class FirebaseApp;
class FontManager;
class FriendsListManager;
class FtueUnlockingFeaturesManager;
class GameChatManager;
class GameMatchManager;
class GamePresenter;
class GameProfileManager;
class GameStakesManager;
class GlobalExperimentManager;
class HapticsManager;
class HintPowerupManager;
class HttpRequestManager;
class ILevelDataManager;
class ILocalizationManager;
class IRateAppManager;
class IS3Manager;
class ISimulationManager;
class ImageCache;
class LevelManager;
class LevelMatchManager;
class LinkManager;
class LocalNotifManager;
class MOTDManager;
class ManifestManager;
class PersonalInviteLinkManager;
class PlayerPreferencesManager;
class Presenter;
class ProductCatalogManager;
class PromoCodeManager;
class RegeneratingResourceManager;
class RemoteConfigurationManager;
class SocialManager;
class SoundManager;
class StorageManager;
class SuggestedMatchManager;
class TimeManager;
class TurnProgressChestManager;
class UIManager;
class UXScriptManager;
class UniversalGameConfigurationManager;
class UserAccountManager;
class ViewEventBus;
class ViewRequirementsManager;
class WinStreakLadderManager;
class ZorbickGameManager;

/// The registry through which the game's long-lived managers find each other. Main thread only.
/// A slot is empty until start-up fills it, and keeps its manager across a restart until the next start-up replaces it.
/// These are the slots of the foundation and of the features of the main game; a later feature declares its own in
/// its header, in this namespace, and fills it from its `Install` (base/Installation.h).
namespace ServiceLocator {

/// Empties every slot and resets GameState, as at the start of the process: for quitting, and between tests.
void Reset();

// The application and the device
inline Slot<glimmer::TimeManager> Time{"Time"};
inline Slot<glimmer::HttpRequestManager> Requests{"Requests"};
inline Slot<glimmer::AssetManager> AssetManager{"AssetManager"};
inline Slot<glimmer::PlayerPreferencesManager> Preferences{"Preferences"};
inline Slot<glimmer::SoundManager> Sound{"Sound"};
inline Slot<glimmer::HapticsManager> Haptics{"Haptics"};
inline Slot<glimmer::ILocalizationManager> LocalizationManager{"LocalizationManager"};
inline Slot<glimmer::FontManager> Fonts{"Fonts"};
inline Slot<glimmer::LocalNotifManager> LocalNotifs{"LocalNotifs"};
inline Slot<glimmer::IRateAppManager> RateApp{"RateApp"};
inline Slot<glimmer::DeepLinkManager> DeepLinkManager{"DeepLinkManager"};
inline Slot<glimmer::AnalyticsManager> Analytics{"Analytics"};
inline Slot<glimmer::BugSnagManager> BugSnag{"BugSnag"};
inline Slot<glimmer::FirebaseApp> Firebase{"Firebase"};

// Configuration and content
inline Slot<glimmer::RemoteConfigurationManager> RemoteConfiguration{"RemoteConfiguration"};
inline Slot<glimmer::UniversalGameConfigurationManager> UniversalGameConfiguration{"UniversalGameConfiguration"};
inline Slot<glimmer::GlobalExperimentManager> GlobalExperimentManager{"GlobalExperimentManager"};
inline Slot<glimmer::ManifestManager> Manifest{"Manifest"};
inline Slot<glimmer::EntityTemplateManager> GlobalEntityTemplateManager{"GlobalEntityTemplateManager"};
inline Slot<glimmer::ILevelDataManager> LevelData{"LevelData"};
inline Slot<glimmer::FeatureManager> Features{"Features"};
inline Slot<glimmer::MOTDManager> MOTDs{"MOTDs"};

// The player's state
inline Slot<glimmer::ISimulationManager> SimulationManager{"SimulationManager"};
inline Slot<glimmer::RegeneratingResourceManager> RegeneratingResourceManager{"RegeneratingResourceManager"};
inline Slot<glimmer::LevelManager> LevelManager{"LevelManager"};
inline Slot<glimmer::CollectionLevelManager> CollectionLevelManager{"CollectionLevelManager"};
inline Slot<glimmer::AdminManager> Admin{"Admin"};
inline Slot<glimmer::IS3Manager> S3Manager{"S3Manager"};

// Screens and tutorials
inline Slot<glimmer::UIManager> UI{"UI"};
/// What the managers below the views show, and the game's own part of it; the views fill them.
inline Slot<glimmer::Presenter> Presenter{"Presenter"};
inline Slot<glimmer::GamePresenter> GamePresenter{"GamePresenter"};
inline Slot<glimmer::ViewEventBus> ViewEvents{"ViewEvents"};
inline Slot<glimmer::ViewRequirementsManager> ViewRequirements{"ViewRequirements"};
inline Slot<glimmer::UXScriptManager> UXScripts{"UXScripts"};
inline Slot<glimmer::FtueUnlockingFeaturesManager> FtueUnlockingFeaturesManager{"FtueUnlockingFeaturesManager"};

// Playing
inline Slot<glimmer::ZorbickGameManager> ZorbickGameManager{"ZorbickGameManager"};
inline Slot<glimmer::DAWGManager> DawgManager{"DawgManager"};
inline Slot<glimmer::BotWordManager> BotWordManager{"BotWordManager"};
inline Slot<glimmer::HintPowerupManager> HintPowerup{"HintPowerup"};
inline Slot<glimmer::GameMatchManager> Matches{"Matches"};
inline Slot<glimmer::SuggestedMatchManager> SuggestedMatchManager{"SuggestedMatchManager"};
inline Slot<glimmer::LevelMatchManager> LevelMatchManager{"LevelMatchManager"};
inline Slot<glimmer::GameProfileManager> GameProfileManager{"GameProfileManager"};
inline Slot<glimmer::GameStakesManager> GameStakes{"GameStakes"};
inline Slot<glimmer::EnergyManager> EnergyManager{"EnergyManager"};
inline Slot<glimmer::TurnProgressChestManager> TurnProgressChestManager{"TurnProgressChestManager"};
inline Slot<glimmer::WinStreakLadderManager> WinStreakLadder{"WinStreakLadder"};
inline Slot<glimmer::FeatureHardBotManager> FeatureHardBotManager{"FeatureHardBotManager"};
inline Slot<glimmer::DailyChallengeManager> DailyChallengeManager{"DailyChallengeManager"};

// Accounts and social play
inline Slot<glimmer::UserAccountManager> UserAccountManager{"UserAccountManager"};
inline Slot<glimmer::StorageManager> StorageManager{"StorageManager"};
inline Slot<glimmer::ProductCatalogManager> ProductCatalog{"ProductCatalog"};
inline Slot<glimmer::PromoCodeManager> PromotionCodeManager{"PromotionCodeManager"};
inline Slot<glimmer::LinkManager> LinkManager{"LinkManager"};
inline Slot<glimmer::SocialManager> Social{"Social"};
inline Slot<glimmer::ImageCache> ImageCache{"ImageCache"};
inline Slot<glimmer::FriendsListManager> FriendsListManager{"FriendsListManager"};
inline Slot<glimmer::PersonalInviteLinkManager> PersonalInviteLinkManager{"PersonalInviteLinkManager"};
inline Slot<glimmer::GameChatManager> Chat{"Chat"};

// Advertising
inline Slot<glimmer::AdMediationManager> Ads{"Ads"};
inline Slot<glimmer::AdjustManager> Adjust{"Adjust"};
inline Slot<glimmer::ComplianceManager> Compliance{"Compliance"};

} // namespace ServiceLocator

} // namespace glimmer
