#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/attribution/AdjustManager.h"
#include "monetization/consent/ComplianceManager.h"

namespace glimmer {

// The mediation itself is made by the advertising step of the start-up, once consent allows it.
void InstallAdvertising(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::Compliance, [] { SL::Compliance.Emplace(); });
    install.At(Moment::Bootstrap, SL::Adjust, [] { SL::Adjust.Emplace().Init(); });
    install.At(Moment::RemoteConfigUpdated, SL::Ads, [] {
        if (SL::Ads) {
            SL::Ads->OnPlayerExperimentsLoaded();
        }
    });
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
}

} // namespace glimmer
