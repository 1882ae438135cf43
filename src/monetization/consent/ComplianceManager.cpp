/*
 * Runs the consent SDK's flow at start-up and turns its outcome into a yes or no for requesting
 * ads. `Init` calls `GetCMPConsent`, which first updates the consent information and then shows a
 * form if one is required. The SDK's callbacks complete a shared promise, and a coroutine waits on
 * it and reads the result. Code that asks through `CanRequestAds` before `Init` is done waits on a
 * second promise, which `Init` completes and `TearDown` cancels. Results that were waited for are
 * also reported to statistics, with counts of the consents found in the preferences.
 */
#include "monetization/consent/ComplianceManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "engine/core/Waits.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/consent/IABUtils.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ComplianceManager"};

/// The id of our consent SDK in the framework's register.
constexpr int CmpSdkId = 300;
constexpr std::string_view ConsentFailure = "Failed to fetch consent info";

/// The studio's devices, which the SDK is to take for European ones.
constexpr std::array TestDevices{"00000000000000000000000000000001",     "00000000000000000000000000000002",
                                 "00000000000000000000000000000003",     "00000000-0000-0000-0000-000000000004",
                                 "00000000-0000-0000-0000-000000000005", "00000000-0000-0000-0000-000000000006",
                                 "00000000-0000-0000-0000-000000000007"};

// The detail goes both to the log and into the result: for the kind "form" it reads "form error:
// ", then the code and the message. Ads count as not allowed after an error.
ConsentResult Failure(std::string_view what, std::string_view kind, const FormError& error) {
    const std::string detail = fmt::format("{} error: {}: {}", kind, error.ErrorCode, error.Message);
    Log.Error("{} with {}", what, detail);
    return {false, detail};
}

ConsentResult Abandoned(const std::string& reason) {
    Log.Error("{}", reason);
    return {false, reason};
}

// Both views must outlive the callback, which runs when the form is done; the callers pass
// constant text. The promise is captured by value, and its copies share one state, so the waiter
// sees what is set here.
ConsentSdk::Callback CompleteWithForm(Promise<ConsentResult> flow, std::string_view whatFailed) {
    return [flow, whatFailed](const std::optional<FormError>& error) {
        // Asked inside the callback, because the player's choice in the form may have changed the
        // answer.
        const bool canRequestAds = ConsentSdk::Current().CanRequestAds();
        flow.TrySetResult(error ? Failure(whatFailed, "form", *error)
                                : ConsentResult{canRequestAds, canRequestAds ? "CanRequestAds" : "CannotRequestAds"});
    };
}

void RequestConsentInfoUpdate(Promise<ConsentResult> flow) {
    ConsentRequestParameters parameters{.Geography = DebugGeography::EEA};
    // The European geography is part of every request, whereas the device ids are added when the
    // environment asks for them.
    if (Environment::Current->ComplianceDebugGeographyTestDevicesEnabled()) {
        parameters.TestDeviceHashedIds.assign(TestDevices.begin(), TestDevices.end());
    }
    ConsentSdk::Current().UpdateConsentInformation(parameters, [flow](const std::optional<FormError>& error) {
        if (error) {
            flow.TrySetResult(Failure(ConsentFailure, "consent", *error));
        } else if (!flow.IsCompleted()) {
            Log.Info("Showing consent form if required");
            ConsentSdk::Current().LoadAndShowConsentFormIfRequired(CompleteWithForm(flow, ConsentFailure));
        }
    });
}

void Report(StatsAction action, const ConsentResult& result) {
    StatsProperties properties{{StatsProp::can_show_ads, result.canShowAds}, {StatsProp::details, result.detailString}};
    // Stores the size of a list under its property and returns it, so that the sums below can be
    // built from the same calls. Each call writes a property of its own, so the order in which a
    // sum evaluates them does not matter.
    const auto count = [&properties](StatsProp property, const std::vector<int>& ids) {
        const int size = static_cast<int>(ids.size());
        properties[property] = size;
        return size;
    };

    const TransparencyAndConsentData data = IABUtils::GetTransparencyAndConsentData();
    int consents = count(StatsProp::vendor_consent_count, data.VendorConsentIDs) +
                   count(StatsProp::purpose_consent_count, data.PurposeConsentIDs) +
                   count(StatsProp::publisher_consent_count, data.PublisherConsentIDs) +
                   count(StatsProp::publisher_custom_purposes_consent_count, data.PublisherCustomPurposesConsentIDs);
    const int interests = count(StatsProp::vendor_legitimate_interest_count, data.VendorLegitimateInterestIDs) +
                          count(StatsProp::purpose_legitimate_interest_count, data.PurposeLegitimateInterestIDs) +
                          count(StatsProp::publisher_legitimate_interest_count, data.PublisherLegitimateInterestIDs) +
                          count(StatsProp::publisher_custom_purposes_legitimate_interest_count,
                                data.PublisherCustomPurposesLegitimateInterestIDs);
    // Consented ids join the total, while disclosed ones are just counted under their own
    // property. With 10 vendor and 5 purpose consents, 3 consented and 7 disclosed ids, and no
    // publisher consents, the total is 18. Without an additional consent string both properties
    // are absent rather than 0.
    if (const auto additional = IABUtils::GetAdditionalConsentData()) {
        consents += count(StatsProp::user_consented_ids_count, additional->UserConsentedIds);
        count(StatsProp::disclosed_ids_count, additional->DisclosedIds);
    }
    properties[StatsProp::total_consent_count] = consents;
    properties[StatsProp::total_legitimate_interest_count] = interests;

    if (ServiceLocator::Analytics) {
        ServiceLocator::Analytics->SetCMPUserProperties(consents, interests);
    }
    // The properties are moved away here, so this has to stay the last use of them.
    Stats::Count(action, std::move(properties));
}

std::string DescribeConsentLists() {
    // Every line brings its own line break, which lets the pieces be joined as they are and stand
    // at the end of the debug text.
    const auto line = [](std::string_view name, const std::vector<int>& consents, const std::vector<int>& interests) {
        return fmt::format("{} consents: {} legit-ints: {}\n", name, consents.size(), interests.size());
    };
    const TransparencyAndConsentData data = IABUtils::GetTransparencyAndConsentData();
    std::string text = line("vendor", data.VendorConsentIDs, data.VendorLegitimateInterestIDs) +
                       line("purpose", data.PurposeConsentIDs, data.PurposeLegitimateInterestIDs) +
                       line("publisher", data.PublisherConsentIDs, data.PublisherLegitimateInterestIDs) +
                       line("publisher custom", data.PublisherCustomPurposesConsentIDs,
                            data.PublisherCustomPurposesLegitimateInterestIDs);
    if (const auto additional = IABUtils::GetAdditionalConsentData()) {
        text += fmt::format("ac version: {}\nac user consented ids count: {}\nac disclosed ids count: {}\n",
                            additional->Version, additional->UserConsentedIds.size(), additional->DisclosedIds.size());
    }
    return text;
}

} // namespace

std::string_view ToString(CanRequestAdsState state) {
    // The names follow the order of the enumerators, whose values 0 to 2 are the indexes. `at`
    // throws for a value outside them.
    constexpr std::array names{"False", "True", "Uninitialized"};
    return names.at(static_cast<std::size_t>(state));
}

bool ComplianceManager::IsEnabled() {
    // With no player the variant cannot be read. Taking the experiment as on is the stricter
    // choice, since `CanRequestAds` allows everything when it is off.
    if (!GameState::Player) {
        Log.Error("player was null in Compliance IsExperimentEnabled - assuming enabled");
        return true;
    }
    return GameState::Player->GetExperimentVariant(ExperimentNames::ConsentManagementPlatform) > 0;
}

Task<bool> ComplianceManager::Init() {
    _didRequestInSession = false;
    // This exit leaves `_isInitialized` false and the promise open. `CanRequestAds` does not wait
    // on it then, because it checks `IsEnabled` first.
    if (!IsEnabled()) {
        co_return true;
    }
    // The value and the flag are set before the promise is completed, since a waiter in
    // `CanRequestAds` reads the value as soon as it goes on.
    _lastFetchedConsentValue = co_await GetCMPConsent();
    Log.Info("Got result from GetCMPConsent {}", GetAnalyticsValueString(_lastFetchedConsentValue));
    _isInitialized = true;
    _initializedCompletionSource.TrySetResult();
    co_return true;
}

// A cancelled flow makes `GetCMPConsent` answer false. Waiters in `CanRequestAds` also go on, and
// get false unless a consent was fetched before. If `Init` has already completed its promise, the
// second line changes nothing.
void ComplianceManager::TearDown() {
    SafeCancelTask(_consentInfoUpdated);
    _initializedCompletionSource.TrySetCancelled();
}

Task<bool> ComplianceManager::GetCMPConsent() {
    const Promise<ConsentResult> flow;
    // Kept so that `TearDown` can cancel the flow. A second call puts its own promise here while
    // the first flow may still be running, and `WaitForConsentInfoUpdate` allows for that.
    _consentInfoUpdated = flow;
    RequestConsentInfoUpdate(flow);

    const Task<ConsentResult> update = WaitForConsentInfoUpdate(flow.GetTask());
    // The update has been started above, so it runs on in the background while the caller gets its
    // answer at once. This path sends no report.
    if (ConsentSdk::Current().CanRequestAds()) {
        // Consent from an earlier start holds until the update says otherwise.
        WrapErrors(update);
        co_return true;
    }
    const ConsentResult result = co_await update;
    Report(StatsAction::cmp_consent_result, result);
    co_return result.canShowAds;
}

Task<ConsentResult> ComplianceManager::WaitForConsentInfoUpdate(Task<ConsentResult> flow) {
    // The wait goes through `WhenAny` so that a cancelled flow comes back here, to be told apart
    // by `IsCancelled` below.
    co_await WhenAny({flow});
    Log.Info("Got response for RequestConsentInfoUpdate");
    // An open promise here cannot be this flow's, which has just ended. Resetting it would take
    // the later flow out of reach of `TearDown`.
    if (_consentInfoUpdated && !_consentInfoUpdated->IsCompleted()) {
        // A later flow has taken over, and `TearDown` must still find it.
        co_return Abandoned("Timed out while loading consent info");
    }
    _consentInfoUpdated.reset();
    if (flow.IsCancelled()) {
        co_return Abandoned("Task cancelled loading consent info");
    }
    // The flag gathers over all flows since `Init` cleared it: one that ended with consent still
    // required keeps it true.
    _didRequestInSession |= GetConsentStatus() == ConsentStatus::Required;
    // The result may be read now, as the flow has ended and was not cancelled.
    co_return flow.Result();
}

// The SDK's own yes is taken first, so consent given earlier lets ads go ahead without waiting for
// `Init`. Otherwise the value that `Init` stored decides, and it is false until a flow has allowed
// ads.
Task<bool> ComplianceManager::CanRequestAds() {
    if (!IsEnabled() || ConsentSdk::Current().CanRequestAds()) {
        co_return true;
    }
    if (!_isInitialized) {
        co_await WaitForInitialization();
    }
    co_return _lastFetchedConsentValue;
}

Task<> ComplianceManager::WaitForInitialization() {
    const Task<> initialized = _initializedCompletionSource.GetTask();
    co_await WhenAny({initialized});
    Log.Info("Got response for WaitForInitialization");
    if (initialized.IsCancelled()) {
        Log.Error("Task cancelled initializing compliance");
    }
}

// A yes may come before `Init` has finished, but a no is given just afterwards; until then the
// state is `Uninitialized`, so a caller can tell "not yet" from "refused".
CanRequestAdsState ComplianceManager::CanRequestAdsImmediate() const {
    if (ConsentSdk::Current().CanRequestAds() || _lastFetchedConsentValue) {
        return CanRequestAdsState::True;
    }
    return _isInitialized ? CanRequestAdsState::False : CanRequestAdsState::Uninitialized;
}

ConsentStatus ComplianceManager::GetConsentStatus() {
    return ConsentSdk::Current().GetConsentStatus();
}

PrivacyOptionsRequirementStatus ComplianceManager::GetPrivacyOptionsRequirementStatus() {
    return ConsentSdk::Current().GetPrivacyOptionsRequirementStatus();
}

bool ComplianceManager::ShouldShowPrivacySettingsButton() {
    return IsEnabled() && GetPrivacyOptionsRequirementStatus() == PrivacyOptionsRequirementStatus::Required;
}

Task<bool> ComplianceManager::OnPrivacySettingsClicked() {
    if (!IsEnabled()) {
        Log.Error("ERROR - clicked on privacy button while consent management platform is disabled, probably did it "
                  "from debug menu, forwarding request");
    }
    const Promise<ConsentResult> flow;
    Log.Info("Showing privacy options form");
    // The same completion as for the start-up form: an error counts as no, and otherwise the SDK
    // is asked once the form is done. Both outcomes are reported.
    ConsentSdk::Current().ShowPrivacyOptionsForm(CompleteWithForm(flow, "Failed to show privacy options"));
    const ConsentResult result = co_await flow.GetTask();
    Log.Info("Got response for WaitForPrivacyOptionsUpdate");
    Report(StatsAction::cmp_privacy_settings_result, result);
    co_return result.canShowAds;
}

void ComplianceManager::DebugResetCMP() {
    ConsentSdk::Current().Reset();
}

// Writes 1 or 0, and our SDK's id beside it, straight into the preferences that the `IABUtils`
// getters read.
void ComplianceManager::DebugOverrideGDPRApplies(bool doesGdprApply) {
    IABUtils::SetIABInt(IABUtils::IAB_KEY_GDPR_APPLIES, doesGdprApply ? 1 : 0);
    IABUtils::SetIABInt(IABUtils::IAB_KEY_CMP_SDK_ID, CmpSdkId);
}

Task<bool> ComplianceManager::DebugShowCmpForExistingUser() {
    // Without the reset an earlier consent would let `GetCMPConsent` answer true at once instead
    // of waiting for the form.
    DebugResetCMP();
    return GetCMPConsent();
}

std::string ComplianceManager::DebugGetComplianceDialogString() const {
    using namespace IABUtils;
    // The arguments must keep the order of the labels. An integer key that is absent shows as -1,
    // and a missing country code as empty text.
    return fmt::format(
        "CMP Enabled: {}\n"
        "CMP SDK ID:{} Ver: {} Policy Ver: {}\n"
        "Consent Status: {}\n"
        "Privacy Options Requirement Status: {}\n"
        "Can Request Ads?: {}\n"
        "Meta Consent Status: {}\n"
        "GDPR_APPLIES: {}\n"
        "PUBLISHER_COUNTRY_CODE: {}\n"
        "PURPOSE_ONE_TREATMENT: {}\n"
        "USE_NON_STANDARD_TEXTS: {}\n{}",
        GetAnalyticsValueString(IsEnabled()), GetIABInt(IAB_KEY_CMP_SDK_ID), GetIABInt(IAB_KEY_CMP_SDK_VERSION),
        GetIABInt(IAB_KEY_POLICY_VERSION), ToString(GetConsentStatus()), ToString(GetPrivacyOptionsRequirementStatus()),
        ToString(CanRequestAdsImmediate()),
        GetAnalyticsValueString(AdMediationManager::GetMetaAdditionalConsentStatus()), GetIABInt(IAB_KEY_GDPR_APPLIES),
        GetIABString(IAB_KEY_PUBLISHER_COUNTRY_CODE).value_or(""), GetIABInt(IAB_KEY_PURPOSE_ONE_TREATMENT),
        GetIABInt(IAB_KEY_USE_NON_STANDARD_TEXTS), DescribeConsentLists());
}

} // namespace glimmer
