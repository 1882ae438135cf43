/*
 * Small effects built on tweens, started by Start, by a timer in Update or by a call from outside.
 * AnimatedTextLabel and ErrorBanner can be restarted midway, so both keep their running tween in a
 * field and kill it before they start another. RubberBanner and Jiggler keep no tween.
 */
#include "ui/widgets/Animators.h"

#include "engine/core/Clock.h"
#include "engine/core/Waits.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

/// Springs open sideways when it starts, and then fades away, with its `containingGroup` if it has one.
class RubberBanner final : public Behaviour {
    void Start() override {
        constexpr float ClosedWidth = 10;
        // Read before the width shrinks to 10, or the tween would have no open size to aim at.
        const Vector2 open = Size();
        SetWidth(ClosedWidth);
        Tweens::Size(*this, open, Setting("introSpeed", 0.4f)).SetEase(Ease::OutBack);
        // The delay counts from Start, not from the end of the opening. With the defaults the
        // banner is open at 0.4 s, starts to fade at 1 s and is gone at 1.25 s.
        Tweens::Fade(ContainingGroup ? *ContainingGroup : *this, 0, Setting("fadeSpeed", 0.25f))
            .SetDelay(Setting("fadeDelay", 1.f));
    }

    Element<> ContainingGroup{this, "containingGroup", Presence::Optional};
};

} // namespace

GLIMMER_SCRIPT(AnimatedTextLabel);
GLIMMER_SCRIPT(ErrorBanner);
GLIMMER_SCRIPT(Jiggler);
GLIMMER_SCRIPT(RubberBanner);

void AnimatedTextLabel::Start() {
    if (BeginsOnStart()) {
        PlayImmediate();
    }
}

void AnimatedTextLabel::TriggerAnimIfRelevant() {
    if (!BeginsOnStart()) {
        WrapErrors(BeginTrigger());
    }
}

void AnimatedTextLabel::SkipAnimation() {
    // A label that plays by itself already has its tween to complete. Another has to start one
    // first, at the end of the frame.
    BeginsOnStart() ? _animation.Complete() : WrapErrors(BeginSnapToEnd());
}

void AnimatedTextLabel::PlayImmediate() {
    // A tween left running would go on writing `progress` after the reset to 0.
    _animation.Kill();
    Set("progress", 0.0);
    _animation = Tweens::Property(*this, "progress", 1.f, Get<float>("duration")).SetEase(Ease::OutBack);
}

Task<> AnimatedTextLabel::BeginTrigger() {
    co_await EndOfFrame();
    PlayImmediate();
}

Task<> AnimatedTextLabel::BeginSnapToEnd() {
    co_await BeginTrigger();
    _animation.Complete();
}

void Jiggler::OnEnable() {
    // Enabling restarts the wait, so an object that was off for long doesn't jiggle at once.
    LastJiggleTime = Clock::Realtime();
}

void Jiggler::Update() {
    // Measured from the start of the last jiggle: a delay of 3 with a jiggle of 1 second leaves 2
    // seconds of rest.
    if (Clock::Realtime() - LastJiggleTime > Setting<double>("delay")) {
        LastJiggleTime = Clock::Realtime();
        JiggleNow();
    }
}

void Jiggler::JiggleNow() {
    ForEachPresent(BackAndForth, [this](GameObject& object) { DoBackAndForth(object); });
    ForEachPresent(Scale, [this](GameObject& object) { DoPulseScale(object); });
}

void Jiggler::DoBackAndForth(GameObject& object) const {
    const auto amount = Setting<float>("rotateAmount");
    // The middle leg covers twice the angle in twice the time. With an amount of 10 and a duration
    // of 0.8, it turns to -10 in 0.2 s, to 10 in 0.4 s and back to 0 in 0.2 s.
    Sequence(object)
        .Append(Tweens::Rotation(object, -amount, Quarter()).SetEase(Ease::OutBack))
        .Append(Tweens::Rotation(object, amount, 2 * Quarter()).SetEase(Ease::OutBack))
        .Append(Tweens::Rotation(object, 0, Quarter()).SetEase(Ease::OutBack));
}

void Jiggler::DoPulseScale(GameObject& object) const {
    Sequence(object)
        .Append(Tweens::Scale(object, Setting<float>("punchAmount"), Quarter()))
        .AppendInterval(Quarter())
        .Append(Tweens::Scale(object, 1, Quarter()));
}

void ErrorBanner::Display() {
    constexpr Vector2 Drop{0, 500};
    constexpr float FadeInSeconds = 0.2f;
    constexpr float DropSeconds = 0.3f;
    constexpr float RestSeconds = 1.5f;
    constexpr float FadeOutSeconds = 0.3f;

    // Taken on the first call only, as a later one may find the banner still on its way down.
    InitialPosition = InitialPosition.value_or(AnchoredPosition());
    SetActive(true);
    ActiveTween.Kill();
    SetAlpha(0);
    SetAnchoredPosition(*InitialPosition + Drop);
    ActiveTween = Sequence(*this)
                      .Append(Tweens::AnchoredPosition(*this, *InitialPosition, DropSeconds).SetEase(Ease::OutBack))
                      .Join(Tweens::Fade(*this, 1, FadeInSeconds))
                      .AppendInterval(RestSeconds)
                      .Append(Tweens::Fade(*this, 0, FadeOutSeconds))
                      .OnComplete([this] { SetActive(false); });
}

} // namespace glimmer
