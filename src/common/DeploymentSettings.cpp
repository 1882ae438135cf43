/*
 * Turns a JSON text into one set of deployment strings and holds a set shared by the whole
 * process. Load reads the file and hands its text to Parse, which walks two tables of keys and
 * members, refuses an empty required value, then trims and checks the services address. Current
 * loads the development file if no set is held yet, so SetCurrent has to run before the first
 * reader when another deployment is meant.
 */
#include "common/DeploymentSettings.h"

#include "common/GameFile.h"
#include "common/Json.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "engine/net/Url.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

namespace glimmer {
namespace {

// Pairs a JSON key with the member that receives its value, so a new text setting takes a member
// and a table row but no parsing code.
struct TextSetting {
    std::string_view Key;
    std::string DeploymentSettings::* Field;
};

constexpr TextSetting RequiredSettings[] = {
    {"services_url", &DeploymentSettings::ServicesUrl},
    {"env_name", &DeploymentSettings::EnvName},
    {"pass_phrase", &DeploymentSettings::PassPhrase},
    {"save_salt", &DeploymentSettings::SaveSalt},
    {"request_signature_salt", &DeploymentSettings::RequestSignatureSalt},
};

constexpr TextSetting OptionalSettings[] = {
    {"log_sink_token", &DeploymentSettings::LogSinkToken},
    {"ios_bundle_name", &DeploymentSettings::IOSBundleName},
    {"android_bundle_name", &DeploymentSettings::AndroidBundleName},
    {"ios_app_url", &DeploymentSettings::IOSAppUrl},
    {"android_app_url", &DeploymentSettings::AndroidAppUrl},
    {"company_website_url", &DeploymentSettings::CompanyWebsiteUrl},
    {"privacy_policy_url", &DeploymentSettings::PrivacyPolicyUrl},
    {"terms_of_service_url", &DeploymentSettings::TermsOfServiceUrl},
    {"subscription_help_url", &DeploymentSettings::SubscriptionHelpUrl},
    {"support_email", &DeploymentSettings::SupportEmail},
    {"partner_link_url", &DeploymentSettings::PartnerLinkUrl},
    {"adjust_ios_key", &DeploymentSettings::AdjustIOSKey},
    {"adjust_android_key", &DeploymentSettings::AdjustAndroidKey},
    {"amplitude_api_key", &DeploymentSettings::AmplitudeApiKey},
    {"facebook_app_id", &DeploymentSettings::FacebookAppID},
    {"facebook_client_token", &DeploymentSettings::FacebookClientToken},
    {"ios_google_client_id", &DeploymentSettings::IOSGoogleClientId},
    {"ios_google_client_reversed", &DeploymentSettings::IOSGoogleClientReversed},
    {"android_google_client_id", &DeploymentSettings::AndroidGoogleClientId},
    {"cms_base_url", &DeploymentSettings::CmsBaseUrl},
    {"chat_override_url", &DeploymentSettings::ChatOverrideUrl},
};

std::optional<DeploymentSettings> currentSettings;

} // namespace

DeploymentSettings DeploymentSettings::Load(const std::filesystem::path& file) {
    return Parse(GameFile::ReadAllText(file));
}

DeploymentSettings DeploymentSettings::Parse(std::string_view json) {
    const Json document = ParseJson(json);
    DeploymentSettings settings;
    for (const auto& [key, field] : RequiredSettings) {
        settings.*field = SafeGetString(document, key);
        // The test is for emptiness, so a required key that is present but set to "" is refused as
        // missing too.
        if ((settings.*field).empty()) {
            throw std::invalid_argument(fmt::format("The setting \"{}\" is missing", key));
        }
    }
    for (const auto& [key, field] : OptionalSettings) {
        settings.*field = SafeGetString(document, key);
    }
    settings.IsReleaseBuild = SafeGetBool(document, "is_release_build", true);
    // Trimmed before the check, so that the value tested is the very one stored.
    settings.ServicesUrl = Trim(settings.ServicesUrl, "/");
    if (!Url::IsSecureOrLoopback(settings.ServicesUrl)) {
        throw std::invalid_argument("The setting \"services_url\" must use https, unless it names this machine");
    }
    return settings;
}

const DeploymentSettings& DeploymentSettings::Current() {
    // If Load throws, nothing is stored and the next call tries the file again.
    if (!currentSettings) {
        currentSettings = Load(Paths::ProjectFolder() / "config" / "development.json");
    }
    // The reference points into the shared optional: a later SetCurrent changes what it shows, and
    // Reset ends its life.
    return *currentSettings;
}

void DeploymentSettings::SetCurrent(DeploymentSettings settings) {
    currentSettings = std::move(settings);
}

void DeploymentSettings::Reset() {
    currentSettings.reset();
}

} // namespace glimmer
