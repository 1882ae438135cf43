/*
 * Flies icons across the screen with tweens. Create places a doober at its start, and Play or
 * JustPlayFly then sends it off once. Both go through Fly, which moves it along a curve and
 * destroys it on arrival, so a reference to it must not be used after that. The gift runs its own
 * sequence to the middle of the screen and destroys itself likewise.
 */
#include "ui/widgets/rewards/Doober.h"

#include "base/AssetManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"

namespace glimmer {
namespace {

constexpr Vector2 ScreenCentre{0, 0};

constexpr float StartScale = 0.5f;
constexpr float PoppedScale = 1.5f;
constexpr float LandingScale = 0.8f;
// Fractions of the flight
constexpr float FadeFrom = 0.8f;
constexpr float AlmostComplete = 0.9f;

/// The point that lies so far along the way on each axis.
Vector2 Between(Vector2 from, Vector2 to, Vector2 fractions) {
    // From (0, 0) to (100, 200), fractions of 0.1 and 0.5 give (10, 100).
    return {Lerp(from.X, to.X, fractions.X), Lerp(from.Y, to.Y, fractions.Y)};
}

} // namespace

GLIMMER_SCRIPT(Doober);
GLIMMER_SCRIPT(FlyingGift);

Doober& Doober::Create(const GameObject* source, const GameObject& target, int iconEtid, const std::string& assetPath) {
    return Create(source ? source->WorldPosition() : ScreenCentre, target.WorldPosition(), iconEtid, assetPath);
}

Doober& Doober::Create(Vector2 startWorldPos, Vector2 endWorldPos, int iconEtid, const std::string& assetPath) {
    Doober& doober = *ServiceLocator::AssetManager->CreateAsset<Doober>(assetPath, ServiceLocator::UI->DialogCanvas());
    doober.StartWorldPos = startWorldPos;
    doober.EndWorldPos = endWorldPos;
    if (iconEtid > 0) {
        UIManager::SetIcon(doober.Icon, iconEtid);
    }
    doober.SetWorldPosition(startWorldPos);
    SafeSetActive(doober.Trail, false);
    return doober;
}

Doober& Doober::SpawnClone(const Prefab& look, const GameObject& source, const GameObject& target) {
    Doober& doober = Create(&source, target);
    doober._clone = look.Instantiate(doober.IconGroup);
    doober._clone->CenterInParent();
    doober._clone->SetSize(source.Size());
    // Stays hidden until Play, which swaps the icon for it.
    doober._clone->SetActive(false);
    return doober;
}

Task<> Doober::Play() {
    const float takeOff = _clone ? BeginClonePlay() : BeginDefaultPlay();
    // With the default times a plain doober takes off at 0.5 s, fades from 0.9 s and lands at 1.0
    // s. The wait below ends at 0.95 s, while the trail is still there to hide.
    Tweens::Fade(IconGroup, 0, (1 - FadeFrom) * FlyDuration).SetDelay(takeOff + FadeFrom * FlyDuration);
    ServiceLocator::Sound->PlayClip("PopupOpenWhoosh");
    co_await Sequence(*this).AppendInterval(takeOff + AlmostComplete * FlyDuration);
    SafeSetActive(Trail, false);
}

float Doober::BeginDefaultPlay() {
    const float takeOff = ScaleDuration + HoldDelay;
    SetScale(StartScale);
    Tweens::Scale(*this, PoppedScale, ScaleDuration).SetEase(Ease::OutBack);
    // Shrinks over the last fifth of the flight, together with the fade.
    Tweens::Scale(*this, LandingScale, (1 - FadeFrom) * FlyDuration).SetDelay(takeOff + FadeFrom * FlyDuration);
    Fly(Waypoint(), takeOff);
    return takeOff;
}

float Doober::BeginClonePlay() {
    _clone->SetActive(true);
    Icon->SetActive(false);
    Tweens::Scale(*_clone, PoppedScale, FlyDuration).SetEase(Ease::Linear);
    Fly(ExtraPathPoint.value_or(Waypoint()), 0);
    // There is no pop and no hold: the clone leaves at once, and Play times its fade from 0.
    return 0;
}

Task<> Doober::JustPlayFly() {
    co_await Fly(Waypoint(), 0);
}

Tween Doober::Fly(Vector2 waypoint, float delay) {
    // The trail's callback waits out the delay along with the path, so the trail appears only at
    // take-off.
    return Sequence(*this)
        .AppendInterval(delay)
        .AppendCallback([this] { SafeSetActive(Trail, true); })
        .Append(Tweens::Path(*this, {waypoint, EndWorldPos}, FlyDuration))
        .OnComplete([this] { Destroy(); });
}

/// It first rises or falls, and then swings across.
Vector2 Doober::Waypoint() const {
    return Between(StartWorldPos, EndWorldPos, {0.1f, 0.5f});
}

Task<> FlyingGift::FlyToCenterScreen(GameObject& container, Vector2 worldPosition) {
    FlyingGift& gift = *ServiceLocator::AssetManager->CreateAsset<FlyingGift>("UI/FlyingGift", container);
    gift.StretchOverParent();
    gift.SetWorldPosition(worldPosition);
    // The container is used only before this returns, so the task keeps no reference to it.
    return gift.Fly();
}

Task<> FlyingGift::Fly() {
    constexpr float SoundDelay = 0.2f;
    constexpr float FlightSeconds = 0.6f;
    constexpr float SwellSeconds = 0.8f;
    constexpr float FadeSeconds = 0.2f;
    constexpr float ArrivalScale = 8;
    constexpr float FinalScale = 30;

    ServiceLocator::Sound->PlayClip("GiftWoosh", SoundDelay);
    const Vector2 waypoint = Between(WorldPosition(), ScreenCentre, {0.5f, 0.1f});
    // The flight takes 0.6 s and the swelling 0.8 s. The fade waits for 0.6 s of the swelling, so
    // that both end at 1.4 s.
    co_await Sequence(*this)
        .Append(Tweens::Scale(GiftIcon, ArrivalScale, FlightSeconds).SetEase(Ease::InQuint))
        .Join(Tweens::Path(*this, {waypoint, ScreenCentre}, FlightSeconds).SetEase(Ease::Linear))
        .Append(Tweens::Scale(GiftIcon, FinalScale, SwellSeconds).SetEase(Ease::InBack))
        .Join(Tweens::Fade(*this, 0, FadeSeconds).SetDelay(SwellSeconds - FadeSeconds));
    Destroy();
}

} // namespace glimmer
