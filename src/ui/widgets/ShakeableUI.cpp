/*
 * Shakes by a tween on the object's anchored position, which goes back to zero first so that
 * shakes cut off midway cannot add up.
 */
#include "ui/widgets/ShakeableUI.h"

namespace glimmer {

GLIMMER_SCRIPT(ShakeableUI);

void ShakeableUI::BeginShake() {
    ShakeTweener.Kill();
    SetAnchoredPosition({});
    const auto strength = Setting<float>("shakeStr");
    ShakeTweener = Tweens::Shake(*this, {strength, strength}, Setting<float>("shakeDur"), Setting<int>("shakeVibrato"));
}

void ShakeableUI::OnLayoutEvent(const std::string& name) {
    if (name == "BeginShake") {
        BeginShake();
    }
}

} // namespace glimmer
