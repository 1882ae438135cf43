/*
 * Ties the consent, attribution and ad services to moments in the game's life, and offers their
 * answers as requirement values and player properties. The callbacks look a service up in its slot
 * when they run, not when they are registered, so each handler for a service that may be absent
 * tests for it first.
 */
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "common/Text.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/attribution/AdjustManager.h"
#include "monetization/consent/ComplianceManager.h"
#include "player/RequirementValueOffers.h"
#include "schema/requirements.pb.h"

namespace glimmer {

// The mediation itself is made by the advertising step of the start-up, once consent allows it.
void InstallAdvertising(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::Compliance, [] { SL::Compliance.Emplace(); });
    install.At(Moment::Bootstrap, SL::Adjust, [] {
        SL::Adjust.Emplace().Init();
        // Set after Init, so that nothing reaches the manager through the sink before it is
        // initialised.
        Attribution::Sink = SL::Adjust.Shared();
    });
    // The slot stays empty until the mediation is made, and an update that comes earlier has
    // nothing to notify.
    install.At(Moment::RemoteConfigUpdated, SL::Ads, [] {
        if (SL::Ads) {
            SL::Ads->OnPlayerExperimentsLoaded();
        }
    });
    // The pacing of ads comes with discovery's answer, which a game left open reads again each day.
    install.At(Moment::DayTurned, SL::Ads, [] {
        if (SL::Ads) {
            SL::Ads->ReadFrequencyAgain();
        }
    });
    // The slot is emptied before the teardown, so code that looks the service up meanwhile finds
    // none. The local reference keeps the object alive until TearDown has returned.
    install.At(Moment::TearDown, SL::Ads, [] {
        if (const auto ads = SL::Ads.Shared()) {
            SL::Ads = nullptr;
            ads->TearDown();
        }
    });
    install.At(Moment::TearDown, SL::Compliance, [] {
        if (SL::Compliance) {
            SL::Compliance->TearDown();
        }
    });
    // The install's attribution, as the attribution service answered it.
    const auto offer = [](std::string_view kind, std::function<int(AdjustManager*, const game::Requirement&)> measure) {
        // Each measure gets the manager or null and must handle both. The player and the time play
        // no part, and a yes or no becomes 1 or 0.
        FeatureRequirementValues.Offer(
            kind,
            {.Measure = [measure = std::move(measure)](const Player&, const game::Requirement& requirement, DateTime) {
                return measure(SL::Adjust.Get(), requirement);
            }});
    };
    // The whole name must agree, whatever its case. An unknown network measures 0 even against an
    // empty subject.
    offer("InstallNetwork", [](AdjustManager* adjust, const game::Requirement& requirement) {
        return adjust && !adjust->InstallNetwork().empty() &&
               ToUpper(adjust->InstallNetwork()) == ToUpper(requirement.check_subject());
    });
    // Only the beginning must agree: the subject "summer" fits the campaign "Summer_02". An empty
    // subject fits any campaign that is known.
    offer("InstallCampaign", [](AdjustManager* adjust, const game::Requirement& requirement) {
        return adjust && !adjust->InstallCampaign().empty() &&
               ToUpper(adjust->InstallCampaign()).starts_with(ToUpper(requirement.check_subject()));
    });
    offer("IncentivizedNetwork",
          [](AdjustManager* adjust, const game::Requirement&) { return adjust && adjust->IsIncentivized(); });
    offer("GreatplayNetwork",
          [](AdjustManager* adjust, const game::Requirement&) { return adjust && adjust->IsGreatPlayIncentivized(); });
    // A missing service gives the marker for an unknown cost, not 0, which would read as an
    // install that cost nothing.
    offer("CPI", [](AdjustManager* adjust, const game::Requirement&) {
        return adjust ? adjust->GetCPIPennies() : AdjustManager::UnknownCostPerInstall;
    });
    PlayerPropertySources.Offer(
        "Consent", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
            const ComplianceManager* const compliance = SL::Compliance.Get();
            if (!compliance) {
                return {};
            }
            PlayerPropertyValues values;
            // Left unset until the consent has been asked.
            if (compliance->CanRequestAdsImmediate() != CanRequestAdsState::Uninitialized) {
                values.emplace_back(StatsUserProp::cmp_can_request_ads, ToString(compliance->CanRequestAdsImmediate()));
            }
            // These two are read through static calls and are reported even while the value above
            // is left unset.
            values.emplace_back(StatsUserProp::cmp_consent_status, ToString(ComplianceManager::GetConsentStatus()));
            values.emplace_back(StatsUserProp::cmp_privacy_options_requirement_status,
                                ToString(ComplianceManager::GetPrivacyOptionsRequirementStatus()));
            return values;
        }});
}

} // namespace glimmer
