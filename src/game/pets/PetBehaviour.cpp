/*
 * Each state setter goes through Play, which swaps the figure for a new copy and starts one clip
 * on it, so the animator is looked up again on each call and not kept. The hatching and feeding
 * setters then wait out the length that Play returns, while the others return at once.
 */
#include "game/pets/PetBehaviour.h"

#include "common/ExactMath.h"
#include "engine/animation/Animator.h"
#include "engine/core/Waits.h"

namespace glimmer {

GLIMMER_SCRIPT(PetBehaviour);

void PetBehaviour::ResetAnimation() {
    if (_petAnimCopy) {
        _petAnimCopy->DestroyImmediate();
        _petAnimCopy = {};
    }
    _petAnimCopy = PetAnim.Instantiate(*Stage);
}

float PetBehaviour::Play(const char* clip) {
    ResetAnimation();
    const Ref<Animator> animator = _petAnimCopy ? _petAnimCopy->GetComponentInChildren<Animator>() : Ref<Animator>();
    // Without a copy or an animator the length is 0, so the waiting setters ask for no delay.
    if (!animator) {
        return 0;
    }
    animator->Play(clip);
    return animator->Length(clip);
}

std::string PetBehaviour::Clip() const {
    const Ref<Animator> animator = _petAnimCopy ? _petAnimCopy->GetComponentInChildren<Animator>() : Ref<Animator>();
    return animator ? animator->State() : std::string();
}

void PetBehaviour::SetEgg() {
    Play(EggClip);
}

Task<> PetBehaviour::SetHatching() {
    const float seconds = Play(BirthClip);
    // A clip of 1.25 seconds waits 1250 milliseconds.
    co_await Delay(std::chrono::milliseconds(TruncateToInt(seconds * 1000.f)));
}

void PetBehaviour::SetHungry(bool very) {
    Play(very ? HungryClip : IdleClip);
}

Task<> PetBehaviour::SetFeeding() {
    const float seconds = Play(EatingClip);
    co_await Delay(std::chrono::milliseconds(TruncateToInt(seconds * 1000.f)));
}

void PetBehaviour::SetFlying() {
    Play(FlyingClip);
}

void PetBehaviour::SetLeaving() {
    Play(CryingClip);
}

} // namespace glimmer
