/*
 * Gives a tile its letter, owner and look, and resets it for reuse. Both ways to set it up pass
 * through the plain Setup, which drops old handlers and flags; the one for play then adds the
 * screen, the tray and the pointer events. The owner decides the style, and SpawnTile takes that
 * style from the tile's own list or spawns it. Letter, points and joker flag are kept in fields,
 * so that a style shown later can be drawn from them.
 */
#include "ui/game/board/GameLetter.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/economy/CollectionLevelManager.h"
#include "content/KnownETs.h"
#include "content/tuning/MatchTuning.h"
#include "engine/scene/PointerEvents.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/LetterArea.h"

namespace glimmer {
namespace {

// The defaults stand for the plain look, since SpawnTile treats an id below 1 as no style.
struct StyleChoice {
    int TileId = 0;
    int Level = 1;
};

StyleChoice MyStyle() {
    const game::CosmeticsState& cosmetics = GameState::Player->Record().cosmetics_state();
    const auto owned = cosmetics.tile_states().find(cosmetics.equipped_tile_etid());
    // An equipped style without an entry among the owned ones counts as level 1.
    return {cosmetics.equipped_tile_etid(), owned == cosmetics.tile_states().end() ? 1 : owned->second.level()};
}

// Falls back to the plain look whenever the style is not known, as for NoOwner (-1) or a player
// whose profile is not cached. Nothing is fetched here, so a profile that arrives later shows only
// after another SetupTileStyle.
StyleChoice StyleOf(std::int64_t owner) {
    if (owner < 1 || !Feature::IsUnlocked(KnownETs::FeatureCosmetics)) {
        return {};
    }
    if (owner == GameState::Player->Id()) {
        return MyStyle();
    }
    const PlayerProfilePtr profile =
        ServiceLocator::Social ? ServiceLocator::Social->Profiles()->GetCachedProfile(owner) : nullptr;
    if (!profile) {
        return {};
    }
    // The styles of bots are read from the local player's record, not from the bot's profile.
    if (profile->IsBot) {
        const auto& botTiles = GameState::Player->Record().bot_tiles_state().bot_tiles();
        const auto found = botTiles.find(owner);
        return found == botTiles.end() ? StyleChoice{}
                                       : StyleChoice{found->second.tile_id(), found->second.tile_level()};
    }
    profile->ParseIfNecessary();
    const auto& statistics = profile->PlayerStatistics;
    return statistics ? StyleChoice{statistics->equipped_tile_etid(), statistics->equipped_tile_level()}
                      : StyleChoice{};
}

} // namespace

GLIMMER_SCRIPT(GameLetter);

void GameLetter::Setup(GameBoardHost& screen, LetterAreaController& letterArea, std::int64_t owner, std::string letter,
                       int points, GameObject& trayContainer) {
    // Has to come first: the plain Setup unsubscribes the pointer events and sets _isDraggable to
    // false, which would undo the lines below.
    Setup(owner, std::move(letter), points);
    _gameScreenView = &screen;
    _letterArea = &letterArea;
    _trayContainer = &trayContainer;
    _isDraggable = true;
    // Needs both the joker flag from the plain Setup and _letterArea, so it cannot move further
    // up.
    SetupHighlightableElement();

    Pointer().Tapped.Subscribe(this, &GameLetter::OnTapped);
    Pointer().DragBegan.Subscribe(this, &GameLetter::OnBeginDrag);
    Pointer().DragMoved.Subscribe(this, &GameLetter::OnDrag);
    Pointer().DragEnded.Subscribe(this, &GameLetter::OnEndDrag);
}

void GameLetter::Setup(std::int64_t owner, std::string letter, int points) {
    StopListening();
    ClearHighlightableElement();
    _owner = owner;
    _isDragging = _isDraggable = false;
    AllowReturnToTray = IsInteractable = true;
    SetLetter(std::move(letter), points);
    SetupTileStyle();
}

void GameLetter::StopListening() {
    for (auto* event : {&Pointer().Tapped, &Pointer().DragBegan, &Pointer().DragMoved, &Pointer().DragEnded}) {
        event->Unsubscribe(this);
    }
}

// The spawned styles stay in the list for the next use, but with the id at -1 none of them counts
// as active. The rotation is reset because a swap killed halfway would leave the tile tilted.
void GameLetter::CleanUp() {
    _owner = NoOwner;
    _activeTileId = -1;
    ClearHighlightableElement();
    Tweens::Kill(*this);
    SetRotation(0);
}

void GameLetter::SetLetter(std::string letter, int points) {
    // Only here is the joker flag decided. Render does not touch it, so a joker that is given the
    // letter "e" is still a joker.
    _isJoker = letter == JokerTileComponent::GetComponent().joker_literal();
    Render(_owner, std::move(letter), points, /*skipTileStyle=*/true);
}

void GameLetter::Render(std::int64_t owner, std::string letter, int points, bool skipTileStyle) {
    _owner = owner;
    _letter = std::move(letter);
    _points = points;
    Render();
    if (!skipTileStyle) {
        // The owner may have changed, and with it the style. SpawnTile then draws the letter again
        // on the style it shows.
        SetupTileStyle();
    }
}

void GameLetter::Render() {
    // The default face is drawn even while a style covers it, so that SetupDefaultTile can uncover
    // it with the current letter.
    _defaultFace->Render(_letter, _points, _isJoker);
    if (const Ref<TileStyle> style = ActiveTileStyle()) {
        style->Render(_letter, _points, _isJoker);
    }
}

void GameLetter::SetupTileStyle() {
    const auto [tileId, level] = StyleOf(_owner);
    SpawnTile(tileId, level);
}

void GameLetter::SpawnTile(int tileId, int tileLevel) {
    if (tileId < 1 || !ServiceLocator::CollectionLevelManager->HasTileStyle(tileId)) {
        SetupDefaultTile();
        return;
    }
    // The entry is taken out here and added again at the end, which keeps the list in order of
    // last use. An entry whose style no longer exists is dropped in the same way and spawned anew.
    Ref<TileStyle> style;
    if (const auto found = std::ranges::find(_spawnedTileStyles, tileId, &SpawnedStyle::first);
        found != _spawnedTileStyles.end()) {
        style = found->second;
        _spawnedTileStyles.erase(found);
    }
    if (!style && !(style = TileStyle::Spawn(tileId, CosmeticsContainer))) {
        // If the style cannot be spawned, the tile keeps the look it had.
        return;
    }
    _spawnedTileStyles.emplace_back(tileId, style);
    // Drops the styles shown longest ago. With a limit of 2 and the ids 7, 9 in the list, showing
    // 12 destroys 7 and leaves 9, 12; showing 7 again only reorders them to 9, 7. The style being
    // shown is last, so it survives any limit of at least 1.
    while (_spawnedTileStyles.size() > _tileStylesKept) {
        if (const Ref<TileStyle> old = _spawnedTileStyles.front().second) {
            old->Destroy();
        }
        _spawnedTileStyles.erase(_spawnedTileStyles.begin());
    }
    for (const auto& [id, spawned] : _spawnedTileStyles) {
        if (spawned) {
            spawned->SetActive(id == tileId);
        }
    }
    _activeTileId = tileId;
    DefaultTileContainer->SetActive(false);
    CosmeticsContainer->SetActive(true);
    style->SetupTile(tileLevel);
    style->Render(_letter, _points, _isJoker);
}

void GameLetter::SetupDefaultTile() {
    CosmeticsContainer->SetActive(false);
    DefaultTileContainer->SetActive(true);
}

// Null when no style was shown yet or the style is gone, so callers check the result.
Ref<TileStyle> GameLetter::ActiveTileStyle() const {
    const auto found = std::ranges::find(_spawnedTileStyles, _activeTileId, &SpawnedStyle::first);
    return found == _spawnedTileStyles.end() ? nullptr : found->second;
}

void GameLetter::HidePoints() {
    _defaultFace->HidePoints();
    if (const Ref<TileStyle> style = ActiveTileStyle()) {
        style->HidePoints();
    }
}

void GameLetter::IncreaseTileStyleShiny() {
    if (const Ref<TileStyle> style = ActiveTileStyle()) {
        style->IncreaseShiny();
    }
}

void GameLetter::ResetTileStyleShiny() {
    if (const Ref<TileStyle> style = ActiveTileStyle()) {
        style->ResetShiny();
    }
}

// Registers only a joker that has a letter area. It clears first, so that a tile swapped from a
// joker to a normal letter loses its highlight key.
void GameLetter::SetupHighlightableElement() {
    ClearHighlightableElement();
    if (const auto highlightable = GetComponent<UXHighlightableElement>(); highlightable && _isJoker && _letterArea) {
        highlightable->HighlightKey = "JokerTile";
        highlightable->Register();
    }
}

void GameLetter::ClearHighlightableElement() {
    if (const auto highlightable = GetComponent<UXHighlightableElement>()) {
        highlightable->UnRegister();
        highlightable->HighlightKey.clear();
    }
}

} // namespace glimmer
