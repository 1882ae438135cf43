/*
 * Describes the running build from the packaged resource, the build's constants, the device and
 * the remote configuration. Load fills a fresh object before it puts it into Current, so a throw
 * on the way leaves the previous environment in place. Configuration and LatestVersion are still
 * empty then and are set later. The advertising id, the locale and the developer overrides belong
 * to one object, so the next Load starts without them.
 */
#include "base/Environment.h"

#include "base/GameConstants.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "common/ApplicationVersion.h"
#include "common/LocaleUtils.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "engine/net/Url.h"
#include "platform/Device.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace glimmer {
namespace {

constexpr Logger Log{"Environment"};

constexpr std::string_view ResourcePath = "Environment/environment.txt";
// Android 7.0 has API level 24 and 7.1 has 25. Both ends count as Nougat, so 23 and 26 fall
// outside.
constexpr int FirstNougatVersion = 24;
constexpr int LastNougatVersion = 25;

struct LanguageCode {
    std::string_view Language;
    std::string_view Code;
};

/// The services know some languages by their older codes.
constexpr LanguageCode LanguageCodes[] = {
    {"Afrikaans", "AF"},  {"Arabic", "AR"},         {"Basque", "EU"},   {"Belarusian", "BY"}, {"Bulgarian", "BG"},
    {"Catalan", "CA"},    {"Chinese", "ZH"},        {"Czech", "CS"},    {"Danish", "DA"},     {"Dutch", "NL"},
    {"English", "EN"},    {"Estonian", "ET"},       {"Faroese", "FO"},  {"Finnish", "FI"},    {"French", "FR"},
    {"German", "DE"},     {"Greek", "EL"},          {"Hebrew", "IW"},   {"Hungarian", "HU"},  {"Icelandic", "IS"},
    {"Indonesian", "IN"}, {"Italian", "IT"},        {"Japanese", "JA"}, {"Korean", "KO"},     {"Latvian", "LV"},
    {"Lithuanian", "LT"}, {"Norwegian", "NO"},      {"Polish", "PL"},   {"Portuguese", "PT"}, {"Romanian", "RO"},
    {"Russian", "RU"},    {"Serbo-Croatian", "SH"}, {"Slovak", "SK"},   {"Slovenian", "SL"},  {"Spanish", "ES"},
    {"Swedish", "SV"},    {"Thai", "TH"},           {"Turkish", "TR"},  {"Ukrainian", "UK"},  {"Vietnamese", "VI"}};

} // namespace

void Environment::Load() {
    const std::optional<std::string> resource = Paths::ReadAsset(ResourcePath);
    if (!resource) {
        throw std::runtime_error(fmt::format("The resource {} is missing", ResourcePath));
    }
    const auto environment = std::make_shared<Environment>();
    environment->Platform = PlatformAndroid;
    environment->ReadResource(*resource);
    environment->DeriveType();
    environment->_adTestMode = !GameConstants::IsReleaseBuild();
    Current = environment;
}

// Each useful line is a key, an equals sign and a value: "version=1.4.2" parses "1.4.2" into
// AppVersion. A line without an equals sign and an unknown key are skipped, and of two lines with
// the same key the later wins. Only the second piece is read, so a value ends at a further equals
// sign.
void Environment::ReadResource(std::string_view text) {
    for (const std::string& line : Split(text, '\n')) {
        const std::vector<std::string> pieces = Split(Trim(line), '=');
        if (pieces.size() < 2) {
            continue;
        }
        const std::string& key = pieces[0];
        const std::string& value = pieces[1];
        if (key == "version") {
            AppVersion = ApplicationVersion::Parse(value);
        } else if (key == "built_on") {
            BuiltOnString = value;
        } else if (key == "dl_version") {
            DemoloomVersion = value;
        }
    }
}

// The name comes from the build's constants, not from the resource. "local" keeps the default
// MinLogLevel, Debug. A name that is none of these three does too and leaves the type Unknown,
// which IsProduction counts as not production.
void Environment::DeriveType() {
    const std::string name = EnvironmentName();
    if (name == "prod") {
        Type = EnvironmentType::Production;
        MinLogLevel = LogLevel::Error;
    } else if (name == "dev") {
        Type = EnvironmentType::Dev;
        MinLogLevel = LogLevel::Info;
    } else if (name == "local") {
        Type = EnvironmentType::Local;
    }
}

bool Environment::Local() {
    return Current && Current->Type == EnvironmentType::Local;
}

int64_t Environment::AppId() const {
    return GameConstants::AppId;
}

std::string Environment::EnvironmentName() const {
    return GameConstants::EnvName();
}

// True also while either version is unknown, as before discovery has answered. With both known,
// 1.5 against a latest 1.4 gives true, and 1.4 against 1.4 gives false.
bool Environment::IsReviewableBuild() const {
    return !AppVersion || !LatestVersion || IsAfter(*AppVersion, *LatestVersion);
}

std::string Environment::DeviceId() const {
    return Device::Current().UniqueId();
}

// Asks the device once per object. After an exception the device id is stored instead, so later
// calls return that and do not ask again. The reference is good for as long as this object lives.
const std::string& Environment::AdvertisingId() const {
    if (!_advertisingId) {
        try {
            _advertisingId = Device::Current().AdvertisingId();
        } catch (const std::exception& error) {
            Log.Error("Caught an exception getting android advertising id {}", error.what());
            _advertisingId = DeviceId();
        }
    }
    return *_advertisingId;
}

// Fails in two ways: a request that the device does not accept throws here, straight at the
// caller, since this is no coroutine, while an error in the device's answer comes out of the
// returned task.
Task<std::string> Environment::GetAdvertisingIdentifierAsync() const {
    const Promise<std::string> answer;
    const bool accepted = Device::Current().RequestAdvertisingId([answer](std::string id, bool, std::string error) {
        if (error.empty()) {
            answer.TrySetResult(std::move(id));
        } else {
            answer.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
        }
    });
    if (!accepted) {
        throw std::runtime_error("Advertising is not supported");
    }
    return answer.GetTask();
}

void Environment::GetAndroidAppSetId() {
    AndroidAppSetId.clear();
    Device::Current().RequestAppSetId([](std::string id) {
        Log.Debug("ASID: {}", id);
        // The answer goes to whichever environment is Current when it arrives. The callback holds
        // no pointer to the one that asked, which a restart may have replaced by then.
        if (Current) {
            Current->AndroidAppSetId = std::move(id);
        }
    });
}

int Environment::AndroidVersion() const {
    return Device::Current().AndroidVersion();
}

bool Environment::IsAboveAndroidNougat() const {
    return AndroidVersion() > LastNougatVersion;
}

bool Environment::IsAndroidNougatOrBelow() const {
    return !IsAboveAndroidNougat();
}

bool Environment::IsAndroidNougat() const {
    return AndroidVersion() >= FirstNougatVersion && IsAndroidNougatOrBelow();
}

const std::string& Environment::SystemLocale() const {
    if (!_systemLocale) {
        _systemLocale = glimmer::SystemLocale::GetSystemLocale();
    }
    return *_systemLocale;
}

// Looks for the exact name in the table: "Hebrew" gives "IW", and "Swahili", which has no row,
// gives "EN".
std::string Environment::DeviceLanguageApproximate() const {
    const auto* row = std::ranges::find(LanguageCodes, Device::Current().SystemLanguage(), &LanguageCode::Language);
    return std::string(row == std::end(LanguageCodes) ? "EN" : row->Code);
}

std::string Environment::AssetBasePath() const {
    return Url::WithScheme(Configuration.value().cdn_url()) + "/Assets";
}

std::string Environment::AssetPath() const {
    return fmt::format("{}/{}/{}/", AssetBasePath(), EnvironmentName(), Platform);
}

std::string Environment::MainPlayerStateBlobName() const {
    return fmt::format("PlayerState-{}", GameConstants::GameDataVersion);
}

std::string Environment::VideDoroSessionId() const {
    return DeploymentSettings::Current().PassPhrase;
}

std::string Environment::XCodeBuildVersion() const {
    return DeploymentSettings::Current().RequestSignatureSalt;
}

bool Environment::AdjustSandboxMode() const {
    return !GameConstants::IsReleaseBuild();
}

std::string Environment::AdjustToken() const {
    return DeploymentSettings::Current().AdjustAndroidKey;
}

std::string Environment::RuntimeW2EInterstitialAdId() const {
    return GameConstants::RuntimeAdW2EID;
}

bool Environment::FTUEDebugEnabled() const {
    return !GameConstants::IsReleaseBuild();
}

// Flips the value in force, default included: in production the first call stores true and the
// second false. The override never returns to unset, so from then on the environment type no
// longer matters.
void Environment::ToggleComplianceDebugGeographyTestDevicesEnabledOverride() {
    _testDevicesOverride = !ComplianceDebugGeographyTestDevicesEnabled();
}

int Environment::RateAppVersion() const {
    return RemoteInt("rate_app_version", GameConstants::DefaultAppReviewVersion);
}

int Environment::SuspendReloadSeconds() const {
    return RemoteInt("suspend_reload_seconds", GameConstants::DefaultSuspendReloadSeconds);
}

// An integer serves as the switch: 1 or more turns it on, while 0, a negative number or no remote
// value leaves it off.
bool Environment::DoLocalImageVerification() const {
    return RemoteInt("do_local_image_verification", 0) > 0;
}

} // namespace glimmer
