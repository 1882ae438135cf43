/*
 * Fades the splash in with a sound, holds it, fades it out and closes it with true, without any
 * tap from the player.
 */
#include "ui/subscriptions/SubscriptionCelebrationSplash.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.25f;
/// Counted from the start of the fade-in, unless the layout sets its "holdDelayMS".
constexpr int DefaultHoldDelayMs = 1600;
constexpr auto FadeOutWait = std::chrono::milliseconds(300);

} // namespace

GLIMMER_SCRIPT(SubscriptionCelebrationSplash);

Task<bool> SubscriptionCelebrationSplash::Display() {
    return Open({"UI/Dialogs/SubscriptionCelebrationSplash"}, {}, true);
}

Task<> SubscriptionCelebrationSplash::Celebrate() {
    CanvasUnderlay->SetAlpha(0);
    Tweens::Fade(*CanvasUnderlay, 1, FadeSeconds);
    ServiceLocator::Sound->PlayClip("LevelComplete");
    // The fade-in is not awaited and runs within this hold: of the default 1600 ms, about 1350 are
    // left at full view.
    co_await Delay(std::chrono::milliseconds(Setting<int>("holdDelayMS", DefaultHoldDelayMs)));
    Tweens::Fade(*CanvasUnderlay, 0, FadeSeconds);
    // A little longer than the 250 ms fade, so that the splash has faded out before it closes.
    co_await Delay(FadeOutWait);
    CloseWith(true);
}

} // namespace glimmer
