#pragma once

#include "engine/core/Task.h"
#include "monetization/ads/VideoAdDisplayResult.h"

#include <string>

namespace glimmer {

/// Shows a rewarded video or, without one, an interstitial, and tells whether the reward was earned. The player is
/// told of a video that broke off, and that there is none when neither can be shown.
Task<bool> ShowAdForReward(std::string source);

/// Tells the player, above every dialog, of a rewarded video that broke off before it could pay; says nothing of one
/// that was watched, or that the player chose to leave.
void AlertIfVideoBrokeOff(const VideoAdDisplayResult& video);

/// Tells the player that no video can be shown yet, for a video's button tapped before one is ready.
void AlertNoVideoYet(bool systemLayer = false);

/// Whether a rewarded video can be shown now, for a video's button that was tapped; when none can, the player is told
/// so, above every dialog, and nothing is to be spent or shown.
bool IsVideoReadyElseSaySo();

/// Gives what an ad has earned, saved at once, and celebrates it above every dialog.
Task<> GrantAdReward(int resourceEtid, int amount, std::string source);

/// Pays the gems of a video watched for gems alone (the waiting video's tuning), counted among the day's such videos,
/// saved at once. Gives the gems paid.
Task<int> PayVideoGems(std::string source);

} // namespace glimmer
