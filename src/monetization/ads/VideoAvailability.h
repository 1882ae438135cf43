#pragma once

#include "base/ServiceLocator.h"
#include "monetization/ads/AdMediationManager.h"

namespace glimmer {

/// Whether a rewarded video can be offered now. False before ads have started.
inline bool IsVideoAvailable() {
    return ServiceLocator::Ads && ServiceLocator::Ads->IsRewardedVideoAvailable();
}

} // namespace glimmer
