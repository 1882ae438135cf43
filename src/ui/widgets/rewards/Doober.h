#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"

namespace glimmer {

/// A reward's icon that flies from where it was won to the widget that counts it. Each flies once, over the dialogs.
class Doober final : public Behaviour {
public:
    static constexpr const char* DefaultAsset = "UI/Doober";

    /// Makes one and plays it. Without a source it starts in the middle of the screen; with no icon it is a gem.
    static Task<> Spawn(const GameObject* source, const GameObject& target, int iconEtid = 0) {
        return Create(source, target, iconEtid).Play();
    }

    // These leave it at rest at its start. They throw if the asset is no doober.
    static Doober& Create(const GameObject* source, const GameObject& target, int iconEtid = 0,
                          const std::string& assetPath = DefaultAsset);
    static Doober& Create(Vector2 startWorldPos, Vector2 endWorldPos, int iconEtid = 0,
                          const std::string& assetPath = DefaultAsset);
    /// A copy of `look`, the template that the source was made from, flies in place of the icon.
    static Doober& SpawnClone(const Prefab& look, const GameObject& source, const GameObject& target);

    /// Pops up, holds and flies; a clone only flies. Finishes just before it lands.
    Task<> Play();
    /// The flight alone, in silence. Finishes when it has landed.
    Task<> JustPlayFly();

    Ref<GameObject> Clone() const { return _clone; }

    // Seconds
    float ScaleDuration = 0.2f;
    float HoldDelay = 0.3f;
    float FlyDuration = 0.5f;
    /// A world position that a clone passes through instead of the usual curve.
    std::optional<Vector2> ExtraPathPoint;

private:
    /// Answers the time at which the flight begins.
    float BeginDefaultPlay();
    float BeginClonePlay();
    Tween Fly(Vector2 waypoint, float delay);
    Vector2 Waypoint() const;

    Element<> IconGroup{this, "iconGroup"};
    Element<> Icon{this, "icon"};
    Element<> Trail{this, "trail", Presence::Optional};
    Vector2 StartWorldPos;
    Vector2 EndWorldPos;
    Ref<GameObject> _clone;
};

/// A gift box that flies to the middle of the screen, swells and fades.
class FlyingGift final : public Behaviour {
public:
    static Task<> FlyToCenterScreen(GameObject& container, Vector2 worldPosition);

private:
    Task<> Fly();

    Element<> GiftIcon{this, "giftIcon"};
};

} // namespace glimmer
