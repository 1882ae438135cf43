#include "ui/widgets/rewards/RewardedVideoButtonToggle.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr double TickRate = 0.5;

bool HasSkipIts() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now()) > 0 &&
           Feature::IsUnlocked(KnownETs::FeatureSkipIts);
}

} // namespace

GLIMMER_SCRIPT(RewardedVideoButtonToggle);

void RewardedVideoButtonToggle::UpdateNow() {
    _lastTick = Clock::Realtime();
    const bool canSkip = Setting<bool>("canUseSkipIts") && HasSkipIts();
    const bool isReady = canSkip || IsVideoAvailable();
    SafeSetState(SkipItsStateSwitch, canSkip ? Pay::SkipIt : Pay::Video);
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
