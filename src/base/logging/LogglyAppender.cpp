#include "base/logging/LogglyAppender.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceAddress.h"
#include "base/ServiceLocator.h"
#include "base/UserAccount.h"
#include "base/logging/Tracing.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "common/http/HttpRequestManager.h"
#include "content/EntityTemplateManager.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "platform/Device.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LogglyAppender"};
constexpr double FlushRateSeconds = 5;
constexpr int MaxFieldLength = 5000;

const char* NameOf(LogType type) {
    constexpr std::array names{"Error", "Warning", "Exception"};
    return names.at(static_cast<size_t>(type));
}

void AddVersion(HttpPairs& form, const char* key, const std::optional<game::ApplicationVersion>& version) {
    if (version) {
        form.emplace_back(key, ToVersionString(*version));
    }
}

void AddBuild(HttpPairs& form, const Environment& environment) {
    form.emplace_back("AppId", std::to_string(environment.AppId()));
    form.emplace_back("Application_Environment", GameConstants::EnvName());
    form.emplace_back("Device_Platform", environment.Platform);
    AddVersion(form, "Application_Version", environment.AppVersion);
    if (ServiceLocator::Manifest) {
        AddVersion(form, "Manifest_Version", ServiceLocator::Manifest->LoadedVersion());
    }
    if (ServiceLocator::GlobalEntityTemplateManager) {
        AddVersion(form, "Content_Version", ServiceLocator::GlobalEntityTemplateManager->LoadedVersion());
    }
}

void AddPlayer(HttpPairs& form) {
    if (GameState::Player || GameState::GameAccount) {
        const int64_t id = GameState::Player ? GameState::Player->Id() : GameState::GameAccount->GameAccountId;
        form.emplace_back("Player_Id", std::to_string(id));
    }
    if (ServiceLocator::Preferences) {
        form.emplace_back("Locale", ServiceLocator::Preferences->Locale());
    }
    if (const game::GeoIpInformation* const geoIp = GameState::GeoIp.Get()) {
        form.insert(form.end(), {{"IP", geoIp->ip()}, {"Country", geoIp->country()}, {"City", geoIp->city()}});
    }
}

HttpPairs BuildForm(const ShippedLogEntry& entry) {
    HttpPairs form{
        {"LEVEL", NameOf(entry.Type)},
        {"Message", StringUtils::TruncateString(entry.Message, MaxFieldLength, "...")},
        {"Stack_Trace", StringUtils::TruncateStringMiddle(entry.StackTrace, MaxFieldLength, "...TRUNCATED...")},
        {"Device_Model", Device::Current().Model()},
    };
    if (Environment::Current) {
        AddBuild(form, *Environment::Current);
        AddPlayer(form);
    }
    form.emplace_back("Device_IDFA", Device::Current().UniqueId());
    return form;
}

/// Goes round the HTTP client, whose error lines would be shipped in their turn and show the address with its token.
Task<WebResponse> Send(const ShippedLogEntry& entry) {
    std::vector<std::string> fields;
    for (const auto& [key, value] : BuildForm(entry)) {
        fields.push_back(key + "=" + EscapeUrl(value));
    }
    return SendWebRequest({
        .Method = "POST",
        .Url = Services::Url("/inputs/" + DeploymentSettings::Current().LogSinkToken + "/tag/Runtime3D/"),
        .Headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
        .Body = Join(fields, "&"),
    });
}

} // namespace

void CopyToTrace(std::string line) {
    // The failure to deliver a trace, if traced, would repeat for as long as the device is offline.
    if (Environment::Current && Environment::Current->LogToTraceService &&
        line.find(Services::Url("/Trace")) == line.npos) {
        Tracing::ErrorLog(std::move(line));
    }
}

void LogglyAppender::Append(ShippedLogEntry entry) {
    CopyToTrace(fmt::format("{} {}\n{}", NameOf(entry.Type), entry.Message, entry.StackTrace));
    if (_queue.size() < MaxQueueSize) {
        _queue.push_back(std::move(entry));
    }
}

void LogglyAppender::Update() {
    if (!_queue.empty() && !_isFlushing && Clock::Realtime() - _lastFlushTime > FlushRateSeconds) {
        _lastFlushTime = Clock::Realtime();
        WrapErrors(FlushNow());
    }
}

Task<> LogglyAppender::FlushNow() {
    const ScopeGuard flushing = HoldFlag(_isFlushing);
    const std::vector<ShippedLogEntry> entries = std::exchange(_queue, {});
    for (const ShippedLogEntry& entry : entries) {
        try {
            co_await Send(entry);
        } catch (const std::exception&) {
            // Any higher level would be shipped, and fail likewise, for ever.
            Log.Info("A log entry could not be shipped");
        }
    }
}

} // namespace glimmer
