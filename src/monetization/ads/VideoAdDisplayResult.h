#pragma once

#include "platform/ads/AdInfo.h"

namespace glimmer {

/// The outcome of one attempt to show a full-screen ad.
struct VideoAdDisplayResult {
    bool ShownSuccessfully = false;
    /// For a rewarded video: its reward arrived.
    bool FinishedSuccessfully = false;
    bool DidTimeOut = false;
    /// The caller is to grant the reward that it offered.
    bool ShouldReward = false;
    /// A word for reports, such as "closed".
    std::string ErrorMessage;
    std::string ViewId;

    // For the caller to fill.
    std::string Difficulty;
    std::string Mode;
    bool IsBot = false;

    std::string StatsPlacementName;
    std::optional<glimmer::AdInfo> AdInfo;
    std::optional<AdErrorInfo> ErrorInfo;
    /// An interstitial was shown in place of the rewarded video.
    bool IsRvFauxItt = false;
    bool IsRvFauxIttHighCPM = false;
};

/// One "name=value" a line.
std::string ToString(const VideoAdDisplayResult& result);

} // namespace glimmer
