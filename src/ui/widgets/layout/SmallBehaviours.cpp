/*
 * Small scripts that work apart from each other. Several poll in Update and compare with what they
 * last saw, so that they act just when a banner, a size or a request has changed; others act when
 * they are shown or called.
 */
#include "ui/widgets/layout/SmallBehaviours.h"

#include "base/ServiceLocator.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Window.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

constexpr float DefaultAdOffsetY = 200;

bool IsSameSize(Vector2 a, Vector2 b) {
    constexpr float SquaredTolerance = 1e-10f;
    // The tolerance is on the squared length, so it stands for a distance of 0.00001.
    return (a - b).SqrMagnitude() < SquaredTolerance;
}

// Markers without behaviour.
class InputSystemWarning final : public Behaviour {};
class UIState final : public Behaviour {
    Element<> LogScroller{this, "logScroller", Presence::Optional};
};

} // namespace

GLIMMER_SCRIPT(InputSystemWarning);
GLIMMER_SCRIPT(UIState);
GLIMMER_SCRIPT(AdSensitiveUI);
GLIMMER_SCRIPT(AnimatorPlayComponent);
GLIMMER_SCRIPT(AutoToggleHack);
GLIMMER_SCRIPT(FitParentScaler);
GLIMMER_SCRIPT(HamburgerSettingsWindow);
GLIMMER_SCRIPT(LTOHUDWidget);
GLIMMER_SCRIPT(SafeAreaLayout);

void AdSensitiveUI::Awake() {
    CanonicalOffset = AnchoredPosition();
    AdOffset = CanonicalOffset + Vector2{0, Setting("offsetY", DefaultAdOffsetY)};
    UpdateNow();
}

void AdSensitiveUI::UpdateNow() {
    // The position is written just when the banner's visibility flips. This relies on AdsVisible
    // starting as false while the object is at its canonical offset.
    if (ServiceLocator::UI && AdsVisible != ServiceLocator::UI->MainAdBarVisible()) {
        AdsVisible = !AdsVisible;
        SetAnchoredPosition(AdsVisible ? AdOffset : CanonicalOffset);
    }
}

void SafeAreaLayout::UpdateNow() {
    AdMediationManager* const ads = ServiceLocator::Ads.Get();
    const bool isDue = ads && MainAdBanner::Instance && MainAdBanner::Instance->IsDue();
    const float height = isDue ? ads->GetBannerHeight() : 0;
    Vector2 reserved; // at the top, at the bottom
    if (height > 0) {
        // Asks for the position once per ad manager, and only when there is a height to reserve.
        if (std::exchange(_positionOf, ads) != ads) {
            _position = ads->GetBannerPosition();
        }
        // Turns pixels into canvas units. With a height of 180, a canvas 1000 wide and a window
        // 2000 wide, (180 + 20) * 1000 / 2000 reserves 100.
        const float strip = (height + BannerMargin) * Scene::CanvasWidth / Window::Size().X;
        switch (_position) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::TopCenter:
        case AdViewPosition::TopRight:
            reserved.X = strip;
            break;
        case AdViewPosition::BottomLeft:
        case AdViewPosition::BottomCenter:
        case AdViewPosition::BottomRight:
            reserved.Y = strip;
            break;
        default:
            break;
        }
    }
    if (reserved.X != _reserved.X || reserved.Y != _reserved.Y) {
        _reserved = reserved;
        Set("reserveTop", reserved.X);
        Set("reserveBottom", reserved.Y);
    }
}

void AnimatorPlayComponent::OnEnable() {
    if (Setting<bool>("playAutomatically")) {
        Play();
    }
}

void AnimatorPlayComponent::Play() {
    _animator = GetComponent<Animator>();
    if (_animator) {
        _animator->SetEnabled(true);
        _animator->Play(Setting<std::string>("animationState", "Idle"));
    }
}

void AnimatorPlayComponent::Stop() {
    // Null until a Play finds an animator, so being disabled before that does nothing.
    if (_animator) {
        _animator->Stop();
        _animator->SetEnabled(false);
    }
}

void AutoToggleHack::DoToggle() {
    _doToggle = true;
    TargetComponent->SetEnabled(false);
}

void AutoToggleHack::Update() {
    // The exchange clears the request, so the target is switched back on once per toggle.
    if (std::exchange(_doToggle, false)) {
        TargetComponent->SetEnabled(true);
    }
}

void AutoToggleHack::OnLayoutEvent(const std::string& name) {
    if (name == "DoToggle") {
        DoToggle();
    }
}

void FitParentScaler::Update() {
    if (!IsSameSize(Size(), _lastSize) || !IsSameSize(Parent()->Size(), _lastParentSize)) {
        DoScale();
        _lastSize = Size();
        _lastParentSize = Parent()->Size();
    }
}

void FitParentScaler::DoScale() {
    const Vector2 own = Size();
    const Vector2 room = Parent()->Size();
    // Without a size there is no ratio to take; Update tries again when a size changes.
    if (own.X <= 0 || own.Y <= 0) {
        return;
    }
    // An object of 200 by 100 in a parent of 400 by 300 has the ratios 2 and 3: 2 fits inside, 3
    // covers. Both are above 1, so with expand off the scale stays 1.
    const auto [fitting, filling] = std::minmax({room.X / own.X, room.Y / own.Y});
    const float scale = Setting<bool>("fillParent") ? filling : fitting;
    SetScale(Setting(scale > 1 ? "expand" : "shrink", true) ? scale : 1);
}

} // namespace glimmer
