/*
 * Polls whether a rewarded video, or a ticket in its place, is available, and switches between two
 * objects to match. `Update` runs each frame but leaves the work to `UpdateNow`, at most about
 * twice a second.
 */
#include "ui/widgets/rewards/RewardedVideoButtonToggle.h"

#include "base/localization/Loc.h"
#include "engine/core/Clock.h"
#include "monetization/ads/SkipItSpending.h"
#include "monetization/ads/VideoAvailability.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr double TickRate = 0.5;

} // namespace

GLIMMER_SCRIPT(RewardedVideoButtonToggle);

void RewardedVideoButtonToggle::UpdateNow() {
    // Stamped here rather than in `Update`, so that a direct call also puts off the next poll.
    _lastTick = Clock::Realtime();
    const bool isReady =
        (Setting<bool>("canUseSkipIts") && SpawnRewardedVideo::WouldSpendSkipIt()) || IsVideoAvailable();
    SafeSetActive(Ready, isReady);
    SafeSetActive(NotReady, !isReady);
}

void RewardedVideoButtonToggle::Update() {
    if (Clock::Realtime() - _lastTick > TickRate) {
        UpdateNow();
    }
}

Task<> RewardedVideoButtonToggle::OnClickUnavailable() {
    co_await AlertDialog::Display(Loc::alize("rv_not_available_header"), Loc::alize("rv_not_available_body"));
}

} // namespace glimmer
