/*
 * Holds the setters' colour conversion and the icon calls that go on to UIManager, which the
 * header thus need not include.
 */
#include "ui/helpers/SafeSet.h"

#include "ui/framework/UIManager.h"

namespace glimmer {

Color ToColor(const game::ProtoColor& color) {
    // Maps 0 to 255 onto 0 to 1, so 51 becomes 0.2.
    const auto channel = [](int value) { return static_cast<float>(value) / 255; };
    return {channel(color.r()), channel(color.g()), channel(color.b()), channel(color.a())};
}

void detail::SetIcon(GameObject& slot, int etid) {
    UIManager::SetIcon(slot, etid);
}

void detail::SetIcon(GameObject& slot, const game::AssetRef& asset) {
    UIManager::SetIcon(slot, asset);
}

} // namespace glimmer
