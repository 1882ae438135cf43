/*
 * Plays the consent flow on a desktop and keeps its outcome in `Preferences`. An update first
 * settles whether consent is required, then the form, if it is, stores the player's answer. Status
 * and purposes are separate keys: the first tells whether the player was asked, the second what
 * they chose. Callbacks receive an error, or nothing on success.
 */
#include "platform/ads/ConsentSdk.h"

#include "engine/core/Preferences.h"
#include "engine/core/Waits.h"
#include "platform/StandIn.h"
#include "platform/ads/PlaceholderForm.h"

#include <array>

namespace glimmer {
namespace {

constexpr std::string_view StatusKey = "DesktopConsentStatus";
constexpr std::string_view GdprAppliesKey = "IABTCF_gdprApplies";
constexpr std::string_view PurposesKey = "IABTCF_PurposeConsents";
constexpr std::string_view AllPurposes = "1111111111";
constexpr std::string_view NoPurposes = "0000000000";

void SetStatus(ConsentStatus status) {
    Preferences::SetInt(StatusKey, static_cast<int>(status));
}

} // namespace

std::string_view ToString(ConsentStatus status) {
    // Indexed by the enum's value, so the names must keep its order; a value past the end throws.
    constexpr std::array names{"Unknown", "NotRequired", "Required", "Obtained"};
    return names.at(static_cast<std::size_t>(status));
}

std::string_view ToString(PrivacyOptionsRequirementStatus status) {
    constexpr std::array names{"Unknown", "NotRequired", "Required"};
    return names.at(static_cast<std::size_t>(status));
}

ConsentSdk& ConsentSdk::Current() {
    return StandIn<DesktopConsent>();
}

void DesktopConsent::UpdateConsentInformation(const ConsentRequestParameters& parameters, Callback done) {
    Parameters = parameters;
    // A stored 1 keeps the player regulated even when `IsRegulated` is off.
    const bool isRegulated = IsRegulated || Preferences::GetInt(GdprAppliesKey) == 1;
    // Captures copies instead of `this`, so fields changed before the next frame do not alter this
    // answer.
    NextFrame().OnCompleted([done = std::move(done), error = UpdateError, isRegulated] {
        // Stored purposes mean that the player has answered, so an update leaves that answer
        // alone. An error also leaves everything stored as it was.
        if (!error && !Preferences::HasKey(PurposesKey)) {
            SetStatus(isRegulated ? ConsentStatus::Required : ConsentStatus::NotRequired);
            Preferences::SetInt(GdprAppliesKey, isRegulated ? 1 : 0);
        }
        done(error);
    });
}

void DesktopConsent::LoadAndShowConsentFormIfRequired(Callback done) {
    if (GetConsentStatus() == ConsentStatus::Required) {
        ShowPrivacyOptionsForm(std::move(done));
    } else {
        // Answers within the call. An unknown status also ends here, so without an earlier update
        // no form appears.
        done(std::nullopt);
    }
}

void DesktopConsent::ShowPrivacyOptionsForm(Callback done) {
    if (ShowError) {
        done(ShowError);
        return;
    }
    PlaceholderForm::Show("Platform/ConsentForm", [done = std::move(done)](bool accepted) {
        // Obtained means answered, not agreed: a refusal sets it too, and differs only in the
        // purposes stored next.
        SetStatus(ConsentStatus::Obtained);
        Preferences::SetString(PurposesKey, accepted ? AllPurposes : NoPurposes);
        Preferences::Save();
        done(std::nullopt);
    });
}

// `GdprAppliesKey` stays, so a regulated player is asked again after the next update.
void DesktopConsent::Reset() {
    Preferences::DeleteKey(StatusKey);
    Preferences::DeleteKey(PurposesKey);
}

bool DesktopConsent::CanRequestAds() const {
    // The status alone cannot tell, as it is Obtained after a refusal too.
    return GetConsentStatus() == ConsentStatus::NotRequired || Preferences::GetString(PurposesKey) == AllPurposes;
}

ConsentStatus DesktopConsent::GetConsentStatus() const {
    const int stored = Preferences::GetInt(StatusKey);
    // A stored number outside the enum, such as -1, reads as Unknown instead of being cast.
    return stored > 0 && stored <= static_cast<int>(ConsentStatus::Obtained) ? static_cast<ConsentStatus>(stored)
                                                                             : ConsentStatus::Unknown;
}

PrivacyOptionsRequirementStatus DesktopConsent::GetPrivacyOptionsRequirementStatus() const {
    switch (GetConsentStatus()) {
    case ConsentStatus::Unknown:
        return PrivacyOptionsRequirementStatus::Unknown;
    case ConsentStatus::NotRequired:
        return PrivacyOptionsRequirementStatus::NotRequired;
    // Covers Required and Obtained, so a player who has answered can still reopen the form and
    // change the choice.
    default:
        return PrivacyOptionsRequirementStatus::Required;
    }
}

} // namespace glimmer
