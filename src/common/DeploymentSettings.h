#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace glimmer {

/// What differs from one deployment of the game to the next: where its services are, its secrets and its ids with
/// outside services. Read from a JSON file such as config/development.json.
struct DeploymentSettings {
    /// Throws for a file that is unreadable, lacks a required key or names its services by an unsafe address.
    static DeploymentSettings Load(const std::filesystem::path& file);
    static DeploymentSettings Parse(std::string_view json);

    /// Until SetCurrent is called, and after Reset, these are the development settings.
    static const DeploymentSettings& Current();
    static void SetCurrent(DeploymentSettings settings);
    static void Reset();

    /// Scheme and host, without a trailing slash: append "/Social" and the like.
    std::string ServicesUrl;
    std::string EnvName;
    bool IsReleaseBuild = true;

    // Secrets: never log or show them. Saves can be read only with the phrase and salt that wrote them.
    std::string PassPhrase;
    std::string SaveSalt;
    std::string RequestSignatureSalt;
    std::string LogSinkToken;

    std::string IOSBundleName;
    std::string AndroidBundleName;
    std::string IOSAppUrl;
    std::string AndroidAppUrl;
    std::string CompanyWebsiteUrl;
    /// The legal pages that the subscription's terms link to.
    std::string PrivacyPolicyUrl;
    std::string TermsOfServiceUrl;
    std::string SubscriptionHelpUrl;
    std::string SupportEmail;
    /// The rewards partner's account-linking page, where remote configuration names none.
    std::string PartnerLinkUrl;
    std::string AdjustIOSKey;
    std::string AdjustAndroidKey;
    std::string AmplitudeApiKey;
    std::string FacebookAppID;
    std::string FacebookClientToken;
    std::string IOSGoogleClientId;
    std::string IOSGoogleClientReversed;
    std::string AndroidGoogleClientId;

    /// The content-management service, which only the editor path asks for template ids.
    std::string CmsBaseUrl;
    /// A chat service to talk to in place of the one that the social service names, as a developer's own; empty for
    /// the named one.
    std::string ChatOverrideUrl;
};

} // namespace glimmer
