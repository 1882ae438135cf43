#pragma once

#include "common/PlatformNames.h"
#include "common/Slot.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "schema/discovery.pb.h"
#include "schema/values.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

enum class EnvironmentType { Unknown, Local, Dev, Staging, Production };

/// Where and how this build runs. Each start-up makes a fresh one, which later steps of the start-up complete.
class Environment {
public:
    static constexpr const char* PlatformUnknown = PlatformNames::Unknown;
    static constexpr const char* PlatformAndroid = PlatformNames::Android;
    static constexpr const char* PlatformIOS = PlatformNames::IOS;
    static constexpr const char* PlatformEditor = PlatformNames::Editor;

    static inline Slot<Environment> Current{"Environment::Current"};

    /// Reads the packaged environment resource and replaces Current. Throws when the resource is missing.
    static void Load();

    static bool Local();

    /// The platform in the names of content files.
    static std::string GetNonEditorPlatform() { return PlatformNames::NonEditor; }

    // The build
    std::string Platform = PlatformUnknown;
    EnvironmentType Type = EnvironmentType::Unknown;
    LogLevel MinLogLevel = LogLevel::Debug;
    std::optional<game::ApplicationVersion> AppVersion;
    std::string DemoloomVersion = "Unknown";
    std::string BuiltOnString;
    std::string LevelDataSet = "RevisedSet";

    // From service discovery
    std::optional<game::GlobalConfiguration> Configuration;
    std::optional<game::ApplicationVersion> LatestVersion;
    bool NewVersionIsAvailable = false;

    // From the player's overrides
    std::string RawOverrides;
    bool LogToTraceService = false;
    bool UnsampleLogs = false;

    int64_t AppId() const;
    std::string EnvironmentName() const;
    bool IsProduction() const { return Type == EnvironmentType::Production; }
    bool IsDebugEnabled() const { return !IsProduction(); }

    /// Newer than anything published, so possibly in the hands of a store's reviewer.
    bool IsReviewableBuild() const;

    // The device
    std::string DeviceId() const;
    /// The device id when there is no advertising id to be had.
    const std::string& AdvertisingId() const;
    Task<std::string> GetAdvertisingIdentifierAsync() const;
    /// Asks the platform for AndroidAppSetId, which is empty until it answers.
    void GetAndroidAppSetId();
    std::string AndroidAppSetId;
    int AndroidVersion() const;
    bool IsAboveAndroidNougat() const;
    bool IsAndroidNougatOrBelow() const;
    bool IsAndroidNougat() const;
    const std::string& SystemLocale() const;
    /// Two capital letters, and "EN" for any language that has none.
    std::string DeviceLanguageApproximate() const;

    // The content server. These throw before Configuration is set.
    std::string AssetBasePath() const;
    /// Ends with a slash.
    std::string AssetPath() const;

    std::string MainPlayerStateBlobName() const;
    std::vector<std::string> SaveStateBlobNames() const { return {MainPlayerStateBlobName()}; }
    bool SaveAsJSON() const { return true; }

    /// Secret, and named so as not to look it: the pass phrase of the save cipher and of signed service commands.
    std::string VideDoroSessionId() const;
    /// Secret likewise: the salt of the signatures that prove a reward request genuine.
    std::string XCodeBuildVersion() const;

    // Outside services
    std::vector<std::string> FacebookTokenPermissions() const { return {"public_profile", "user_friends", "email"}; }
    bool AutoConfirmSocialNetworkConflict() const { return true; }
    bool AdjustSandboxMode() const;
    std::string AdjustToken() const;
    std::string RuntimeW2EInterstitialAdId() const;

    // Switches for developers
    bool FTUEDebugEnabled() const;
    bool AdTestMode() const { return _adTestModeOverride.value_or(_adTestMode); }
    bool DoSimulatedAds() const { return _adTestModeOverride.value_or(!IsProduction()); }
    void ToggleAdTestModeOverride() { _adTestModeOverride = !AdTestMode(); }
    bool ComplianceDebugGeographyTestDevicesEnabled() const { return _testDevicesOverride.value_or(!IsProduction()); }
    void ToggleComplianceDebugGeographyTestDevicesEnabledOverride();

    // Fixed switches
    bool DoAppReview() const { return true; }
    bool DoSoftAppReview() const { return false; }
    bool PromptAppReview() const { return false; }
    bool Prompt() const { return false; }
    bool ShowSplashPage() const { return true; }

    // Tuned by the remote configuration
    int RateAppVersion() const;
    int SuspendReloadSeconds() const;
    bool DoLocalImageVerification() const;

private:
    void ReadResource(std::string_view text);
    void DeriveType();

    bool _adTestMode = false;
    std::optional<bool> _adTestModeOverride;
    std::optional<bool> _testDevicesOverride;
    mutable std::optional<std::string> _advertisingId;
    mutable std::optional<std::string> _systemLocale;
};

} // namespace glimmer
