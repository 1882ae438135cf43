#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };
enum class DebugGeography { Disabled, EEA, NotEEA };

std::string_view ToString(ConsentStatus status);
std::string_view ToString(PrivacyOptionsRequirementStatus status);

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    /// Where the test devices are taken to be.
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};

/// The consent-management SDK. It shows forms of its own, and keeps the answers in the device's preferences under the
/// keys of the IAB's Transparency and Consent Framework.
class ConsentSdk {
public:
    /// Called once, on the main thread.
    using Callback = std::function<void(const std::optional<FormError>&)>;

    static ConsentSdk& Current();
    virtual ~ConsentSdk() = default;

    virtual void UpdateConsentInformation(const ConsentRequestParameters& parameters, Callback done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(Callback done) = 0;
    virtual void ShowPrivacyOptionsForm(Callback done) = 0;
    virtual void Reset() = 0;

    // Before an update these answer from what an earlier start has stored.
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const = 0;
};

/// Asks with a plain form, and remembers the answer on the device. Declining means no ads at all.
class DesktopConsent final : public ConsentSdk {
public:
    /// Whether the device is somewhere that asks for consent. The developers' override of the GDPR also makes it so.
    bool IsRegulated = false;
    std::optional<FormError> UpdateError;
    std::optional<FormError> ShowError;
    std::optional<ConsentRequestParameters> Parameters;

    void UpdateConsentInformation(const ConsentRequestParameters& parameters, Callback done) override;
    void LoadAndShowConsentFormIfRequired(Callback done) override;
    void ShowPrivacyOptionsForm(Callback done) override;
    void Reset() override;

    bool CanRequestAds() const override;
    ConsentStatus GetConsentStatus() const override;
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override;
};

} // namespace glimmer
