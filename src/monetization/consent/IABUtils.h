#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

/// The ids, counted from 1, for which each answer is yes.
struct TransparencyAndConsentData {
    std::vector<int> VendorConsentIDs;
    std::vector<int> VendorLegitimateInterestIDs;
    std::vector<int> PurposeConsentIDs;
    std::vector<int> PurposeLegitimateInterestIDs;
    std::vector<int> PublisherConsentIDs;
    std::vector<int> PublisherLegitimateInterestIDs;
    std::vector<int> PublisherCustomPurposesConsentIDs;
    std::vector<int> PublisherCustomPurposesLegitimateInterestIDs;
};

/// The ad technology providers outside the framework's own list.
struct AdditionalConsentData {
    int Version = 0;
    std::vector<int> UserConsentedIds;
    std::vector<int> DisclosedIds;

    bool operator==(const AdditionalConsentData&) const = default;
};

/// The values of the IAB's Transparency and Consent Framework, which the consent SDK keeps in the device's preferences.
namespace IABUtils {

inline constexpr char IAB_KEY_CMP_SDK_ID[] = "IABTCF_CmpSdkID";
inline constexpr char IAB_KEY_CMP_SDK_VERSION[] = "IABTCF_CmpSdkVersion";
inline constexpr char IAB_KEY_POLICY_VERSION[] = "IABTCF_PolicyVersion";
inline constexpr char IAB_KEY_GDPR_APPLIES[] = "IABTCF_gdprApplies";
inline constexpr char IAB_KEY_PUBLISHER_COUNTRY_CODE[] = "IABTCF_PublisherCC";
inline constexpr char IAB_KEY_PURPOSE_ONE_TREATMENT[] = "IABTCF_PurposeOneTreatment";
inline constexpr char IAB_KEY_USE_NON_STANDARD_TEXTS[] = "IABTCF_UseNonStandardTexts";
inline constexpr char IAB_KEY_TC_STRING[] = "IABTCF_TCString";
inline constexpr char IAB_KEY_VENDOR_CONSENTS[] = "IABTCF_VendorConsents";
inline constexpr char IAB_KEY_VENDOR_LEGITIMATE_INTERESTS[] = "IABTCF_VendorLegitimateInterests";
inline constexpr char IAB_KEY_PURPOSE_CONSENTS[] = "IABTCF_PurposeConsents";
inline constexpr char IAB_KEY_PURPOSE_LEGITIMATE_INTERESTS[] = "IABTCF_PurposeLegitimateInterests";
inline constexpr char IAB_KEY_PUBLISHER_CONSENT[] = "IABTCF_PublisherConsent";
inline constexpr char IAB_KEY_PUBLISHER_LEGITIMATE_INTERESTS[] = "IABTCF_PublisherLegitimateInterests";
inline constexpr char IAB_KEY_PUBLISHER_CUSTOM_PURPOSES_CONSENTS[] = "IABTCF_PublisherCustomPurposesConsents";
inline constexpr char IAB_KEY_PUBLISHER_CUSTOM_PURPOSES_LEGITIMATE_INTERESTS[] =
    "IABTCF_PublisherCustomPurposesLegitimateInterests";
inline constexpr char IAB_KEY_SPECIAL_FEATURES_OPT_INS[] = "IABTCF_SpecialFeaturesOptIns";
inline constexpr char IAB_KEY_AC_STRING[] = "IABTCF_AddtlConsent";

/// Nothing, or -1, for a key that is absent. One of another type also logs an error.
std::optional<std::string> GetIABString(std::string_view key);
int GetIABInt(std::string_view key);
void SetIABString(std::string_view key, std::string_view value);
void SetIABInt(std::string_view key, int value);

std::optional<std::string> GetTCString();
std::optional<std::string> GetACString();

/// "0101" gives 2 and 4.
std::vector<int> GetTCStringIDs(std::string_view indexedIntBools);
TransparencyAndConsentData GetTransparencyAndConsentData();

/// Reads "2~1.35.41~dv.9.10". Nothing for an empty text, or one with a malformed number.
std::optional<AdditionalConsentData> ParseAdditionalConsentString(std::string_view acString);
std::optional<AdditionalConsentData> GetAdditionalConsentData();

} // namespace IABUtils
} // namespace glimmer
