#include "base/logging/BugSnagManager.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/UserAccount.h"
#include "common/Json.h"
#include "engine/core/Paths.h"
#include "platform/CrashReporter.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"BugSnagManager"};
constexpr char SettingsAsset[] = "offline_instruments_config.json";
constexpr char AccountSection[] = "account";
constexpr char None[] = "none";

const char* ReleaseStage() {
    if (GameConstants::IsReleaseBuild()) {
        return "release";
    }
    return Environment::Current && Environment::Current->IsProduction() ? "staging" : "dev";
}

/// The address is the credential's key. Its value is a secret, which no report may carry.
std::string PlayerEmail() {
    std::string email = None;
    if (GameState::UserAccount) {
        for (const UserAccountCredentials& credentials : GameState::UserAccount->AccountCredentials) {
            if (credentials.CredentialType == UserAccountCredentialType::EmailCredentials) {
                email = credentials.CredentialKey;
            }
        }
    }
    return email;
}

} // namespace

bool BugSnagManager::Init() {
    Log.Info("Initializing BugSnag");
    const std::string settings = Paths::ReadAsset(SettingsAsset).value_or("");
    if (settings.empty()) {
        return false;
    }
    try {
        LoadSettings(settings);
        if (_isEnabled) {
            StartReporter();
        }
    } catch (const std::exception& error) {
        Log.Error("Caught exception deserializing offline settings {}", error.what());
    }
    return _isEnabled;
}

void BugSnagManager::LoadSettings(std::string_view text) {
    const auto settings = TryParseJson(text);
    if (!settings) {
        Log.Error("Failed to deserialize offline settings");
    } else if (const Json* const section = SafeGetDict(*settings, "BugSnag")) {
        _isEnabled = SafeGetBool(*section, "Enabled");
        _apiToken = SafeGetString(*section, "ApiToken");
    } else if (settings->is_object()) {
        Log.Error("Failed to deserialize offline settings - was not a dictionary");
    }
}

void BugSnagManager::StartReporter() {
    using enum CrashReporter::ErrorKind;
    CrashReporter::Current().Start({
        .ApiKey = _apiToken,
        .ReleaseStage = ReleaseStage(),
        .AutoDetected = {NotResponding, AppHang, OutOfMemory, NativeCrash, ThermalKill, ErrorLog},
        .OnSend = [self = Ref(this)](CrashReport& report) { return self && self->AttachContext(report); },
    });
}

std::string BugSnagManager::PlayerName() const {
    std::optional<std::string> name = _playerName ? _playerName() : std::nullopt;
    return name ? std::move(*name) : None;
}

bool BugSnagManager::AttachContext(CrashReport& report) const {
    if (!_isEnabled) {
        return false;
    }
    auto& account = report.Metadata[AccountSection];
    if (GameState::GameAccount && GameState::Player) {
        report.User = {std::to_string(GameState::Player->Id()), PlayerEmail(), PlayerName()};
        account["player_id"] = report.User->Id;
    }
    if (const game::GeoIpInformation* const geoIp = GameState::GeoIp.Get()) {
        account["country"] = geoIp->country();
        account["ip"] = geoIp->ip_raw();
        account["city"] = geoIp->city();
    }
    if (ServiceLocator::Preferences) {
        account["locale"] = ServiceLocator::Preferences->Locale();
    }
    return true;
}

void BugSnagManager::Notify(const std::exception& error) const {
    if (_isEnabled) {
        CrashReporter::Current().Notify(error.what());
    }
}

void BugSnagManager::LogBreadCrumb(std::string_view message) const try {
    if (_isEnabled) {
        CrashReporter::Current().LeaveBreadcrumb(std::string(message));
    }
} catch (const std::exception& error) {
    Log.Error("Caught exception logging a bread crumb{}", error.what());
}

} // namespace glimmer
