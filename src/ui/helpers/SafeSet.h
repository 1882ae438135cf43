#pragma once

#include "engine/ui/Image.h"
#include "ui/helpers/UIUtils.h"

#include <ranges>

// Setters that skip whatever is absent or destroyed. A target is an `Element`, a `Ref`, a pointer or a reference, or
// any range of those. The localised text is `SafeSetText(labels, Loc::alize(...))`.

namespace game {
class ProtoColor;
}

namespace glimmer {

Color ToColor(const game::ProtoColor& color);

namespace detail {
void SetIcon(GameObject& slot, int etid);
void SetIcon(GameObject& slot, const game::AssetRef& asset);
} // namespace detail

/// Calls `action` with each object of the target that exists.
template <class Target, class Action>
void ForEachPresent(Target&& target, const Action& action) {
    if constexpr (std::ranges::range<Target>) {
        for (auto&& element : target) {
            ForEachPresent(element, action);
        }
    } else if constexpr (std::derived_from<std::remove_cvref_t<Target>, GameObject>) {
        if (!target.IsDestroyed()) {
            action(target);
        }
    } else if (target) {
        ForEachPresent(*target, action);
    }
}

void SafeSetActive(auto&& target, bool on) {
    ForEachPresent(target, [&](GameObject& object) { object.SetActive(on); });
}

void SafeSetEnabled(auto&& target, bool on) {
    ForEachPresent(target, [&](Behaviour& component) { component.SetEnabled(on); });
}

void SafeSetText(auto&& target, const std::string& text) {
    ForEachPresent(target, [&](auto& label) { label.SetText(text); });
}

void SafeSetColor(auto&& target, Color color) {
    ForEachPresent(target, [&](Graphic& graphic) { graphic.SetColor(color); });
}

void SafeSetColor(auto&& target, const game::ProtoColor& color) {
    SafeSetColor(target, ToColor(color));
}

/// Of a graphic's colour; of anything else, the object and all below it.
void SafeSetAlpha(auto&& target, float alpha) {
    ForEachPresent(target, [&]<class T>(T& object) {
        if constexpr (std::derived_from<T, Graphic>) {
            object.SetColor(object.GetColor().WithAlpha(alpha));
        } else {
            object.SetAlpha(alpha);
        }
    });
}

void SafeSetFill(auto&& target, float fill) {
    ForEachPresent(target, [&](Image& image) { image.SetFill(fill); });
}

void SafeSetScale(auto&& target, float scale) {
    ForEachPresent(target, [&](GameObject& object) { object.SetScale(scale); });
}

void SafeSetInteractable(auto&& target, bool on) {
    ForEachPresent(target, [&](GameObject& object) { object.SetInteractable(on); });
}

/// What is not visible stays active and keeps its room, but takes no input.
void SafeSetVisible(auto&& target, bool visible) {
    ForEachPresent(target, [&](GameObject& object) {
        object.SetAlpha(visible ? 1 : 0);
        object.SetInteractable(visible);
        object.SetBlocksInput(visible);
    });
}

void SafeSetState(auto&& target, const std::string& state) {
    ForEachPresent(target, [&](auto& stateSwitch) { stateSwitch.SetState(state); });
}

void SafeSetValue(auto&& target, float value) {
    ForEachPresent(target, [&](auto& slider) { slider.SetValue(value); });
}

void SafeSetSprite(auto&& target, const Sprite& sprite) {
    ForEachPresent(target, [&](Image& image) { image.SetSprite(sprite); });
}

void SafeSetSprite(auto&& target, const std::string& path) {
    ForEachPresent(target, [&](Image& image) { UIUtils::SetSprite(image, path); });
}

void SafeSetSpriteFromPrefab(auto&& target, const std::string& path) {
    ForEachPresent(target, [&](Image& image) { UIUtils::SetSpriteFromPrefab(image, path); });
}

void SafeSetTexture(auto&& target, const Texture& texture) {
    ForEachPresent(target, [&](Image& image) { image.SetTexture(texture); });
}

/// `icon` is a template's id or an `AssetRef`. Assets load at once, so there is nothing to wait for.
void SafeSetIcon(auto&& target, const auto& icon) {
    ForEachPresent(target, [&](GameObject& slot) { detail::SetIcon(slot, icon); });
}

void SafeAddChildSprite(auto&& target, const game::AssetRef& asset) {
    SafeSetIcon(target, asset);
}

} // namespace glimmer
