/*
 * Draws a tile's face and the cosmetic style around it. Spawn builds a style from its template,
 * SetupTile stores the level and shows the matching decorations, and letters and points pass
 * through the style to its face.
 */
#include "ui/game/board/TileStyle.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "player/Player.h"

namespace glimmer {

GLIMMER_SCRIPT(TileFace);
GLIMMER_SCRIPT(TileStyle);

void TileFace::Render(const std::string& letter, int points, bool isJoker) {
    // A joker is unchosen while its text is empty or starts with a non-letter such as "?".
    // Emptiness is tested first because front() needs a character.
    const bool unchosen = isJoker && (letter.empty() || !IsLetter(ToUtf16(letter).front()));
    LetterText->SetText(ToUpper(letter));
    LetterText->SetActive(!unchosen);
    LetterPointsText->SetText(FormatGrouped(points));
    LetterPointsText->SetActive(points > 0);
    JokerImageLarge->SetActive(unchosen);
    JokerImageSmall->SetActive(isJoker && !unchosen);
}

Ref<TileStyle> TileStyle::Spawn(int tileId, GameObject& parent) {
    const game::AssetRef& asset =
        GameState::Player->RequireEntityTemplate(tileId).components().tile_style().tile_prefab();
    // An asset that does not load as a picture is taken for a layout of its own.
    const Sprite picture = Sprite::Load(asset.path());
    if (!picture) {
        return ServiceLocator::AssetManager->CreateAsset<TileStyle>(asset, parent);
    }
    const auto style = ServiceLocator::AssetManager->CreateAsset<TileStyle>("UI/Game/TileStyle", parent);
    if (style) {
        style->TileSprite->SetSprite(picture);
    }
    return style;
}

void TileStyle::SetupTile(int tileLevel) {
    _level = tileLevel;
    ToggleUpgrades(true);
}

void TileStyle::ToggleUpgrades(bool on) {
    // Decorations count from level 2, so at `_level` 3 the first two show.
    for (int level = 2; GameObject * decoration : Upgrades) {
        decoration->SetActive(on && level++ <= _level);
    }
}

void TileStyle::ToggleLockedObjects(bool locked) {
    for (GameObject* object : HideWhenLocked) {
        object->SetActive(!locked);
    }
}

} // namespace glimmer
