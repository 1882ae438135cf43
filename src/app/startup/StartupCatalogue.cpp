// Which actions a start-up has, what each waits for, and what the loading screen calls it.

#include "base/startup/StartupActions.h"

#include "base/FileErrorPanic.h"
#include "base/localization/Loc.h"
#include "base/startup/DependencyExecutors.h"
#include "common/GameFile.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"StartupAction"};

// Turns a list of action classes into the type ids that a constructor passes on as its waits.
// Since the classes are named as types, a misspelt one does not compile.
template <class... Actions>
ActionTypes After() {
    return {typeid(Actions)...};
}

// Makes one default-constructed instance of each class and adds them from left to right.
template <class... Actions>
void Add(IDependencyExecutor& executor) {
    (executor.AddDependency(std::make_shared<Actions>()), ...);
}

} // namespace

// The order of adding is not the order of running: RewardedUserDependencyAction goes in first, yet
// waits for SocialInitDependencyAction, which is added near the end. What decides is each
// constructor's After list. A new action needs both a place here and a constructor below.
void AddStartupActions(IDependencyExecutor& executor, bool isFakeLoad) {
    // A fake load leaves these two out. LogPlayerStateDependencyAction is added in both cases and
    // names RewardedUserDependencyAction among its waits.
    if (!isFakeLoad) {
        Add<RewardedUserDependencyAction, FeatureBarInitDependencyAction>(executor);
    }
    Add<BootstrapDependencyAction, ComplianceInitDependencyAction, FirebaseInitDependencyAction,
        ServiceDiscoveryDependencyAction, ManifestLoadDependencyAction, RuntimeInitDependencyAction,
        IdentifyPlayerDependencyAction, IAPInitDependencyAction, EntityTemplateInitDependencyAction,
        LocalizationInitDependencyAction, FontsInitDependencyAction, PushNotificationDependencyAction,
        ContentPrepareDependencyAction, RemoteConfigurationInitDependencyAction, AdvertisingInitDependencyAction,
        EarlyATTDependencyAction, LogPlayerStateDependencyAction, SocialInitDependencyAction,
        MatchPrefetchInitDependencyAction, InitializeResourcesDependencyAction>(executor);
}

// Service discovery asks for this text and the body when it refuses an old version. At a start
// that is before LocalizationInitDependencyAction has run, so the System sheet has to be readable
// without it.
std::string StartupAction::NewVersionHeader() {
    return Loc::alize(LocalizationSheet::System, "new_version_header");
}

std::string StartupAction::NewVersionBody() {
    return Loc::alize(LocalizationSheet::System, "new_version_body");
}

// An empty key is not looked up and gives an empty description.
std::string StartupAction::GetDescription() const {
    return _descriptionKey.empty() ? "" : Loc::alize(LocalizationSheet::System, _descriptionKey);
}

// Ends the action in exactly one of the two ways; the message is dropped on success.
void StartupAction::Report(bool succeeded, std::string failureMessage) {
    if (succeeded) {
        OnComplete();
    } else {
        OnFailed(std::move(failureMessage));
    }
}

// Awaits the work and turns an exception that FileErrorPanic recognises into a failure of this
// action. Nothing here calls OnComplete, so the work has to report its own success.
Task<> StartupAction::ReportingFileErrors(Task<> work) {
    try {
        co_await work;
    } catch (const std::exception& error) {
        const std::optional<PanicReason> panic = FileErrorPanic(error);
        if (!panic) {
            // Rethrows the same exception, so errors that are not about files reach the caller
            // unchanged.
            throw;
        }
        Log.Error("{} met a failure of the device's files: {}", Name(), error.what());
        OnFailed(*panic);
    }
}

RewardedUserDependencyAction::RewardedUserDependencyAction()
    : StartupAction("loading_rewarded_user", After<SocialInitDependencyAction, IdentifyPlayerDependencyAction>(),
                    NoTimeOut) {}

// The only action with nothing to wait for; every other one leads back to it through its waits.
BootstrapDependencyAction::BootstrapDependencyAction() : StartupAction("", {}) {}

// Advertising and the early ATT step both wait for this action.
ComplianceInitDependencyAction::ComplianceInitDependencyAction()
    : StartupAction("loading_init_compliance", After<BootstrapDependencyAction, IdentifyPlayerDependencyAction>(),
                    NoTimeOut) {}

FirebaseInitDependencyAction::FirebaseInitDependencyAction()
    : StartupAction("loading_init_firebase", After<ServiceDiscoveryDependencyAction>()) {}

ServiceDiscoveryDependencyAction::ServiceDiscoveryDependencyAction()
    : StartupAction("loading_service_discovery", After<RuntimeInitDependencyAction, BootstrapDependencyAction>()) {}

// Discovery already waits for the runtime and the bootstrap. The lists in this catalogue often
// name such indirect waits as well, so removing one of them may leave the order as it was.
ManifestLoadDependencyAction::ManifestLoadDependencyAction()
    : StartupAction("loading_load_manifest",
                    After<RuntimeInitDependencyAction, BootstrapDependencyAction, ServiceDiscoveryDependencyAction>()) {
}

RuntimeInitDependencyAction::RuntimeInitDependencyAction()
    : StartupAction("loading_init_runtime", After<BootstrapDependencyAction>()) {}

// The narrow point of the start. The longest chain to it is bootstrap, runtime, discovery,
// manifest, entity templates, remote configuration, and then this. A wait added here on anything
// that itself waits for the player, such as social, would close a circle.
IdentifyPlayerDependencyAction::IdentifyPlayerDependencyAction()
    : StartupAction("loading_identify_player",
                    After<RuntimeInitDependencyAction, BootstrapDependencyAction, FirebaseInitDependencyAction,
                          RemoteConfigurationInitDependencyAction, EntityTemplateInitDependencyAction,
                          ServiceDiscoveryDependencyAction>(),
                    NoTimeOut) {}

IAPInitDependencyAction::IAPInitDependencyAction()
    : StartupAction("loading_init_iap", After<EntityTemplateInitDependencyAction, IdentifyPlayerDependencyAction>()) {}

EntityTemplateInitDependencyAction::EntityTemplateInitDependencyAction()
    : StartupAction("loading_init_entity_template",
                    After<RuntimeInitDependencyAction, BootstrapDependencyAction, ManifestLoadDependencyAction>()) {}

// Comes after the player is identified, so earlier actions cannot count on what it loads.
LocalizationInitDependencyAction::LocalizationInitDependencyAction()
    : StartupAction("loading_init_localization", After<IdentifyPlayerDependencyAction, ManifestLoadDependencyAction,
                                                       RemoteConfigurationInitDependencyAction>()) {}

FontsInitDependencyAction::FontsInitDependencyAction()
    : StartupAction("loading_init_fonts", After<BootstrapDependencyAction, LocalizationInitDependencyAction>()) {}

// Execute dereferences the social service, which SocialInitDependencyAction creates.
PushNotificationDependencyAction::PushNotificationDependencyAction()
    : StartupAction("loading_check_push_notifications",
                    After<IdentifyPlayerDependencyAction, FirebaseInitDependencyAction, SocialInitDependencyAction>(),
                    NoTimeOut) {}

ContentPrepareDependencyAction::ContentPrepareDependencyAction()
    : StartupAction("loading_content_prepare", After<IdentifyPlayerDependencyAction>()) {}

// Runs before there is a player; LogPlayerStateDependencyAction later calls OnPlayerLoaded on the
// configuration.
RemoteConfigurationInitDependencyAction::RemoteConfigurationInitDependencyAction()
    : StartupAction(
          "loading_init_remote_configuration",
          After<ServiceDiscoveryDependencyAction, FirebaseInitDependencyAction, EntityTemplateInitDependencyAction>()) {
}

AdvertisingInitDependencyAction::AdvertisingInitDependencyAction()
    : StartupAction("loading_init_advertising",
                    After<IdentifyPlayerDependencyAction, ComplianceInitDependencyAction>()) {}

// Has the longest list of waits after the player is identified: social, texts, fonts and
// compliance must all be done.
EarlyATTDependencyAction::EarlyATTDependencyAction()
    : StartupAction("loading_early_att",
                    After<IdentifyPlayerDependencyAction, SocialInitDependencyAction, LocalizationInitDependencyAction,
                          FontsInitDependencyAction, ComplianceInitDependencyAction>(),
                    NoTimeOut) {}

// The player and the social service must exist, as Execute uses both without checks.
LogPlayerStateDependencyAction::LogPlayerStateDependencyAction()
    : StartupAction("loading_log_player_state",
                    After<IdentifyPlayerDependencyAction, SocialInitDependencyAction, RewardedUserDependencyAction>(),
                    NoTimeOut) {}

// The arguments for social are read from the player and the account, hence the wait for the
// identified player. Unlike many of the actions that wait for it, this one does not pass
// NoTimeOut.
SocialInitDependencyAction::SocialInitDependencyAction()
    : StartupAction("loading_init_social",
                    After<IdentifyPlayerDependencyAction, EntityTemplateInitDependencyAction>()) {}

MatchPrefetchInitDependencyAction::MatchPrefetchInitDependencyAction()
    : StartupAction("prefetching_matches",
                    After<IdentifyPlayerDependencyAction, FirebaseInitDependencyAction, SocialInitDependencyAction,
                          LocalizationInitDependencyAction>(),
                    NoTimeOut) {}

// Its resource check therefore runs after the new day, the leagues and the session have been
// handled.
InitializeResourcesDependencyAction::InitializeResourcesDependencyAction()
    : StartupAction("loading_init_resources",
                    After<LogPlayerStateDependencyAction, RemoteConfigurationInitDependencyAction>()) {}

// Has the same three waits as LogPlayerStateDependencyAction, so neither may rely on the other
// having finished.
FeatureBarInitDependencyAction::FeatureBarInitDependencyAction()
    : StartupAction("loading_init_feature_bar",
                    After<IdentifyPlayerDependencyAction, SocialInitDependencyAction, RewardedUserDependencyAction>(),
                    NoTimeOut) {}

} // namespace glimmer
