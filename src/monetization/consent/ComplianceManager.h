#pragma once

#include "engine/core/Task.h"
#include "platform/ads/ConsentSdk.h"

namespace glimmer {

enum class CanRequestAdsState { False, True, Uninitialized };

std::string_view ToString(CanRequestAdsState state);

struct ConsentResult {
    bool canShowAds = false;
    std::string detailString;
};

/// Obtains the player's consent to advertising, and answers whether ads may be requested. Outside its experiment it
/// asks nothing and allows everything. No wait here has a time limit: a player may take long over a form.
class ComplianceManager final : public Object {
public:
    static bool IsEnabled();

    /// Runs the consent flow of this start. Answers true: a refusal or an error of the flow is an answer too.
    Task<bool> Init();
    /// Whatever waits for consent goes on without it.
    void TearDown();

    /// Waits for `Init` if need be.
    Task<bool> CanRequestAds();
    CanRequestAdsState CanRequestAdsImmediate() const;
    Task<bool> GetCMPConsent();
    /// A flow of this start ended with consent still required.
    bool DidRequestInSession() const { return _didRequestInSession; }

    static ConsentStatus GetConsentStatus();
    static PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus();

    static bool ShouldShowPrivacySettingsButton();
    /// Shows the privacy options, and tells whether ads may be requested afterwards.
    Task<bool> OnPrivacySettingsClicked();

    static void DebugResetCMP();
    static void DebugOverrideGDPRApplies(bool doesGdprApply);
    Task<bool> DebugShowCmpForExistingUser();
    std::string DebugGetComplianceDialogString() const;

private:
    Task<ConsentResult> WaitForConsentInfoUpdate(Task<ConsentResult> flow);
    Task<> WaitForInitialization();

    /// The latest flow, until its waiter has finished.
    std::optional<Promise<ConsentResult>> _consentInfoUpdated;
    Promise<> _initializedCompletionSource;
    bool _isInitialized = false;
    bool _lastFetchedConsentValue = false;
    bool _didRequestInSession = false;
};

} // namespace glimmer
