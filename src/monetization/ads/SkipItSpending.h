#pragma once

namespace glimmer::SpawnRewardedVideo {

/// Whether a video offered with `tryUseSkipIts` would now be paid with an ad-skip ticket in place of the video, which
/// its button says before the tap.
bool WouldSpendSkipIt();

} // namespace glimmer::SpawnRewardedVideo
