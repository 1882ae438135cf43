#pragma once

#include "base/startup/BaseDependencyAction.h"

namespace game {
class ApplicationVersion;
class GlobalConfiguration;
} // namespace game

namespace glimmer {

struct IdentifyUserResult;
struct Match;
struct ProductInitializationResults;

/// Adds the game's actions, in the order that decides between those that are ready together.
void AddStartupActions(IDependencyExecutor& executor, bool isFakeLoad);

/// An action of the game's own start-up. All their constructors stand together in StartupCatalogue.cpp.
class StartupAction : public BaseDependencyAction {
public:
    std::string GetDescription() const final;
    ActionTypes GetDependencies() const final { return _dependencies; }
    int TimeOutSeconds() const final { return _timeOutSeconds; }

protected:
    /// What a version that may no longer play tells the player.
    static std::string NewVersionHeader();
    static std::string NewVersionBody();

    /// The key is one of the System sheet.
    StartupAction(std::string descriptionKey, ActionTypes dependencies, int timeOutSeconds = DefaultTimeOutSeconds)
        : _descriptionKey(std::move(descriptionKey)),
          _dependencies(std::move(dependencies)),
          _timeOutSeconds(timeOutSeconds) {}

    /// Completes, or fails with the message.
    void Report(bool succeeded, std::string failureMessage);
    /// Fails in the player's words if the work runs into a full disk or another failure of the device's files.
    /// Other errors pass through.
    Task<> ReportingFileErrors(Task<> work);

private:
    std::string _descriptionKey;
    ActionTypes _dependencies;
    int _timeOutSeconds;
};

// The device (DeviceActions.cpp)

/// Sets up logging, the environment and the registry, and the texts that the loading screen needs.
class BootstrapDependencyAction final : public StartupAction {
public:
    BootstrapDependencyAction();
    Task<> Execute() override;

    /// No start-up has run in this process yet.
    static inline bool IsInitialAppLoad = true;
};

/// Notes a missing network. Discovery is what fails for it.
class RuntimeInitDependencyAction final : public StartupAction {
public:
    RuntimeInitDependencyAction();
    Task<> Execute() override;
};

/// Readies the mobile analytics and push-messaging service.
class FirebaseInitDependencyAction final : public StartupAction {
public:
    FirebaseInitDependencyAction();
    Task<> Execute() override;
};

// Configuration (ServiceDiscoveryAction.cpp)

/// Asks the services for the time and the configuration, and stops a game that is down, not offered here or too old.
class ServiceDiscoveryDependencyAction final : public StartupAction {
public:
    ServiceDiscoveryDependencyAction();
    Task<> Execute() override;
    /// Asks discovery again, as a new day begins, and reads the new day's configuration from its answer as a start
    /// does: the place, the universal tunings, the instrumentation, the version limits and switches, the remote
    /// configuration and experiments, and what the features read at `Moment::Discovered`. Without an answer the day
    /// before's stays. An answer that would stop a start (maintenance, the country, a raised minimum version) stops
    /// the running game with the start's words.
    static Task<> ReadAgain();

    /// Logs what it cannot read, and never throws.
    static void LoadInstrumentationPayload(const std::string& instrumentationConfiguration);

private:
    static void Adopt(const ProductInitializationResults& results);
    /// What the answer sets besides the clock and the features' parts.
    static void ReadConfiguration(const ProductInitializationResults& results);
    /// Why the answer keeps the game closed to the player, in the order that a start tells it: maintenance, the
    /// country, then a version below the minimum. Adopts the version limits when it gets that far.
    static std::optional<PanicReason> Refusal(const ProductInitializationResults& results);
    /// False, adopting only the newest version, when the running one is below the minimum.
    static bool AdoptVersionLimits(const game::GlobalConfiguration& configuration);
};

// Content (ContentActions.cpp)

/// Loads the list of the content files' versions.
class ManifestLoadDependencyAction final : public StartupAction {
public:
    ManifestLoadDependencyAction();
    Task<> Execute() override { return ReportingFileErrors(Load()); }

    /// At the turn of the day, after discovery was read again: where the new configuration names other content than
    /// the game runs on, brings it to the device and starts the game again on it, as a start of the new day would. The
    /// running game keeps its content until the new content is on the device whole.
    static Task<> ReadAgain();
    /// Brings the manifest that the configuration requires, and the game-data pack that it names, to the device,
    /// unless the running game's manifest is of that version. True when they have come and the running game's are
    /// not theirs. The registry keeps the running game's manifest; what goes wrong is logged.
    static Task<bool> FetchNewContent(game::GlobalConfiguration configuration, game::ApplicationVersion appVersion);

private:
    Task<> Load();
};

/// Opens the game-data pack, downloading it if need be.
class EntityTemplateInitDependencyAction final : public StartupAction {
public:
    EntityTemplateInitDependencyAction();
    Task<> Execute() override { return ReportingFileErrors(Load()); }

private:
    Task<> Load();
};

/// Completes at once. Its managers go on initialising, and can still fail the run while it lasts.
class RemoteConfigurationInitDependencyAction final : public StartupAction {
public:
    RemoteConfigurationInitDependencyAction();
    Task<> Execute() override;

private:
    Task<> InitAsync();
};

/// Loads the texts of the player's language.
class LocalizationInitDependencyAction final : public StartupAction {
public:
    LocalizationInitDependencyAction();
    Task<> Execute() override { return ReportingFileErrors(Load()); }

private:
    Task<> Load();
};

/// Loads the font that the player's language needs.
class FontsInitDependencyAction final : public StartupAction {
public:
    FontsInitDependencyAction();
    Task<> Execute() override;
};

/// Reads which features the content has.
class ContentPrepareDependencyAction final : public StartupAction {
public:
    ContentPrepareDependencyAction();
    Task<> Execute() override;
};

// The player (IdentifyPlayerAction.cpp, PlayerStateActions.cpp)

/// Signs the device in, loads or creates the player, and makes the managers that need either.
class IdentifyPlayerDependencyAction final : public StartupAction {
public:
    IdentifyPlayerDependencyAction();
    Task<> Execute() override { return ReportingFileErrors(Load()); }

    /// Applies the log switches that the identity service keeps for this account.
    static void LoadPlayerOverrides(const std::string& overrides);

private:
    Task<> Load();
    // Those that answer false have reported why.
    bool AcceptIdentity(const IdentifyUserResult& identity);
    Task<bool> OpenStorage();
    Task<> LoadPlayer();
    bool Fail(const std::string& message);
};

/// Opens the player's day and session.
class LogPlayerStateDependencyAction final : public StartupAction {
public:
    LogPlayerStateDependencyAction();
    Task<> Execute() override;

    /// Opens the day of the game time when the player has not been active on it yet: at the start, and again when
    /// the day turns while the game stays open. Answers whether it was a new day.
    static bool OpenActiveDayIfNew();
};

/// Gives every resource that the wallet lacks its initial value.
class InitializeResourcesDependencyAction final : public StartupAction {
public:
    InitializeResourcesDependencyAction();
    Task<> Execute() override;
};

// Other players (SocialActions.cpp)

/// Connects to the social service, and makes the managers that build on it.
class SocialInitDependencyAction final : public StartupAction {
public:
    SocialInitDependencyAction();
    Task<> Execute() override;
    /// Asks the social service for its start-up answer again and reads the catalogues of the new day from it.
    static Task<> ReadAgain();
};

/// Asks for leave to send notifications, and readies the local ones.
class PushNotificationDependencyAction final : public StartupAction {
public:
    PushNotificationDependencyAction();
    Task<> Execute() override;
};

/// Brings the matches up to date, and starts fetching those likely to be opened first.
class MatchPrefetchInitDependencyAction final : public StartupAction {
public:
    MatchPrefetchInitDependencyAction();
    Task<> Execute() override;
    /// Times out again, as a start does, the matches that ran out of time in a game left open into a new day, rather
    /// than at the next start.
    static Task<> ReadAgain();

    /// The player's turns first, then the latest move first.
    static std::strong_ordering CompareMatchesForPrefetch(const Match& a, const Match& b);
};

// Advertising and offers (AdvertisingActions.cpp)

/// Settles the player's consent.
class ComplianceInitDependencyAction final : public StartupAction {
public:
    ComplianceInitDependencyAction();
    Task<> Execute() override;
};

/// Starts ad mediation and builds the main banner.
class AdvertisingInitDependencyAction final : public StartupAction {
public:
    AdvertisingInitDependencyAction();
    Task<> Execute() override;
};

/// Starts the store manager, which the start-up does not wait for.
class IAPInitDependencyAction final : public StartupAction {
public:
    IAPInitDependencyAction();
    Task<> Execute() override;
};

/// Shows the early prompt for consent to tracking, if one is planned.
class EarlyATTDependencyAction final : public StartupAction {
public:
    EarlyATTDependencyAction();
    Task<> Execute() override;
};

/// Sets up the rewarded-play programme.
class RewardedUserDependencyAction final : public StartupAction {
public:
    RewardedUserDependencyAction();
    Task<> Execute() override;

    /// When the day turns, sets the programme up again as a start would: its user, catalog and configuration anew,
    /// and, for a player whom it never answered, its first set-up.
    static Task<> ReadAgain();
};

/// Builds the lobby's feature bar. No start-up list has it.
class FeatureBarInitDependencyAction final : public StartupAction {
public:
    FeatureBarInitDependencyAction();
    Task<> Execute() override;
};

} // namespace glimmer
