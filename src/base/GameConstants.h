#pragma once

#include "common/DeploymentSettings.h"

#include <string>

/// The constants of the build. Store links, service keys and the like are in DeploymentSettings::Current().
namespace glimmer::GameConstants {

inline constexpr char AppName[] = "glimmerhop";
inline constexpr char AppDisplayName[] = "Glimmer Hop";
/// The body of a panic that the player solves by restarting the game.
inline constexpr char PanicRestartBody[] = "An error occurred, please restart Glimmer Hop.";
inline constexpr char CompanyName[] = "Quillfen";
inline constexpr char ForumUrl[] = "";

/// The game's id at the backend services.
inline constexpr int AppId = 98;
inline constexpr int CompanyID = 1;
/// The game's id where content ids are mapped.
inline constexpr int ProductId = 37;

/// The layout of saved data. It is part of the names of the save folder and the cloud blob.
inline constexpr int GameDataVersion = 11;

inline constexpr bool SocialOffline = false;
inline constexpr bool CompressSocialCalls = true;
inline constexpr bool LoadETFromZipInEditor = false;
inline constexpr bool IsSimulatorBuild = false;

inline constexpr int ConfirmEmailTemplateId = 1;
inline constexpr char MainSubscriptionGroupId[] = "VipSubscription";
inline constexpr int DefaultAppReviewVersion = 3;
inline constexpr int DefaultSuspendReloadSeconds = 900;
inline constexpr int MaxChatMessageLen = 750;

/// The master switch of advertising. Service discovery may overwrite it.
inline bool AreAdsEnabled = true;

// Ad networks that are reached through mediation need no ids here.
inline constexpr char AdMobIOSId[] = "";
inline constexpr char AdMobAdBarIOSId[] = "";
inline constexpr char AdMobAndroidId[] = "";
inline constexpr char AdMobAdBarAndroidId[] = "";
inline constexpr char RuntimeAdIOSID[] = "";
inline constexpr char RuntimeAdAndroidID[] = "";
inline constexpr char RuntimeAdInterstitialID[] = "";
inline constexpr char RuntimeAdW2EID[] = "";

/// "prod", "dev" or "local".
inline const std::string& EnvName() {
    return DeploymentSettings::Current().EnvName;
}

/// A release build has no developer tools and no test actions.
inline bool IsReleaseBuild() {
    return DeploymentSettings::Current().IsReleaseBuild;
}

} // namespace glimmer::GameConstants
