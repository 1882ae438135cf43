/*
 * Fills slots with pictures. The overloads narrow an id, a template or a set of assets down to one
 * asset reference and pass it to SetImage, which creates the picture as a child and switches the
 * slot's own image off. A collectible set by SetIcon goes into that image as a sprite instead. A
 * null result therefore means either that nothing was created or that a sprite was used.
 */
#include "ui/framework/UIManager.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "content/EntityTemplate.h"
#include "engine/core/Logger.h"
#include "engine/ui/Image.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"UIManager"};

const game::EntityTemplate* FindTemplate(int etid) {
    const game::EntityTemplate* const found = GameState::Player->GetEntityTemplateById(etid);
    if (!found) {
        Log.Error("Couldn't find an et by id {}", etid);
    }
    return found;
}

void ClearSlot(GameObject& slot) {
    for (const Ref<GameObject>& child : slot.Children()) {
        child->DestroyImmediate();
    }
}

void SetOwnSprite(GameObject& slot, const game::AssetRef& asset) {
    // A slot without an Image component is left as it is, with its children.
    if (const Ref<Image> image = slot.GetComponent<Image>()) {
        ClearSlot(slot);
        image->SetSprite(ServiceLocator::AssetManager->LoadAsset<Sprite>(asset.path(), asset.bundle_id()));
        image->SetEnabled(true);
    }
}

} // namespace

Ref<GameObject> UIManager::SetImage(GameObject& slot, const game::AssetRef& asset) {
    // Tested before anything is cleared, so a slot keeps its children when the reference has no
    // path.
    if (asset.path().empty()) {
        Log.Error("Can't set icon, asset ref was null");
        return {};
    }
    ClearSlot(slot);
    const Ref<GameObject> picture = ServiceLocator::AssetManager->CreateAsset(asset, slot);
    if (picture) {
        picture->StretchOverParent();
    }
    // Happens even if the picture could not be created; the slot is then left empty.
    if (const Ref<Image> image = slot.GetComponent<Image>()) {
        image->SetEnabled(false);
    }
    return picture;
}

Ref<GameObject> UIManager::SetIcon(GameObject& slot, const game::AssetComponent& assets) {
    return assets.has_icon() ? SetImage(slot, assets.icon()) : nullptr;
}

Ref<GameObject> UIManager::SetIcon(GameObject& slot, const game::EntityTemplate& entityTemplate) {
    return SetIcon(slot, entityTemplate.components().asset());
}

Ref<GameObject> UIManager::SetIcon(GameObject& slot, int etid) {
    const game::EntityTemplate* const found = FindTemplate(etid);
    if (!found) {
        return {};
    }
    const game::ComponentSet& components = found->components();
    // Tested before the tag, so a template that has a tile style and is a collectible shows its
    // tile.
    if (components.has_tile_style()) {
        return SetImage(slot, components.tile_style().tile_prefab());
    }
    if (HasTag(*found, game::EntityTag::Collectible)) {
        SetOwnSprite(slot, components.asset().icon());
        return {};
    }
    return SetIcon(slot, *found);
}

Ref<GameObject> UIManager::SetHeroIcon(GameObject& slot, const game::AssetComponent& assets) {
    // Falls back to the ordinary icon, and to null with the slot untouched when there is neither.
    return assets.has_hero_icon() ? SetImage(slot, assets.hero_icon()) : SetIcon(slot, assets);
}

Ref<GameObject> UIManager::SetHeroIcon(GameObject& slot, int etid) {
    const game::EntityTemplate* const found = FindTemplate(etid);
    // Looks at neither tile style nor tag, so a collectible gets a child object here and not a
    // sprite.
    return found ? SetHeroIcon(slot, found->components().asset()) : nullptr;
}

Ref<GameObject> UIManager::SetIcon(Image& image, int etid) {
    image.SetEnabled(false);
    // The cast selects the GameObject overload; without it this method would call itself
    // endlessly.
    return SetIcon(static_cast<GameObject&>(image), etid);
}

Ref<GameObject> UIManager::SetHeroIcon(Image& image, int etid) {
    image.SetEnabled(false);
    return SetHeroIcon(static_cast<GameObject&>(image), etid);
}

Ref<GameObject> UIManager::SetIcon(Image& image, const game::AssetRef& asset) {
    image.SetEnabled(false);
    return SetImage(image, asset);
}

} // namespace glimmer
