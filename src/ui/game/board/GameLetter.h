#pragma once

#include "engine/animation/Tween.h"
#include "ui/game/board/TileStyle.h"

#include <limits>
#include <utility>
#include <vector>

namespace glimmer {

class GameBoardHost;
class GameboardWordSlotLetter;
class LetterAreaController;
class LetterStageContainer;
class UXHighlightableElement;
struct PointerEvent;

/// One letter tile, drawn in its owner's style: in the tray, on the stage or the board, or just for show.
class GameLetter final : public Behaviour {
public:
    static constexpr const char* AssetPath = "UI/Game/GameLetter";
    static constexpr std::int64_t NoOwner = -1;

    /// The local player put on another style, by its template id.
    static inline Event<int> OnTileEquipped;

    /// A tile to play with, at home in `trayContainer`. It reports taps and drops to the screen.
    void Setup(GameBoardHost& screen, LetterAreaController& letterArea, std::int64_t owner, std::string letter,
               int points, GameObject& trayContainer);
    /// A tile that only shows. Touches pass on to its parents.
    void Setup(std::int64_t owner, std::string letter, int points);
    /// Another letter on the same tile; a joker stays one.
    void Render(std::int64_t owner, std::string letter, int points, bool skipTileStyle = false);
    /// Before it goes into a pool.
    void CleanUp();

    const std::string& Letter() const { return _letter; }
    int Points() const { return _points; }
    bool IsJoker() const { return _isJoker; }

    // Its look

    /// A tile of the board shows the style of whoever scored on it, so over a long run it would hold every style that
    /// an opponent wore, hidden: such a tile keeps the latest styles it showed, its owner's and an opponent's, so that
    /// a match never makes one twice, and lets the others go. Other tiles keep every style they showed.
    static constexpr std::size_t TileStylesKeptOnTheBoard = 2;
    void KeepOnlyTheLatestStyles() { _tileStylesKept = TileStylesKeptOnTheBoard; }

    void SetupTileStyle();
    /// Shows this style, whoever owns the tile.
    void SpawnTile(int tileId, int tileLevel);
    void SetupDefaultTile();
    Ref<TileStyle> ActiveTileStyle() const;
    void HidePoints();
    void IncreaseTileStyleShiny();
    void ResetTileStyleShiny();

    // Its place

    Ref<GameObject> TrayContainer() const { return _trayContainer; }
    void SetTrayContainer(Ref<GameObject> trayContainer) { _trayContainer = std::move(trayContainer); }
    /// Where it is staged, or hovers. Missing in the tray.
    Ref<LetterStageContainer> StageContainer() const { return _stageContainer; }

    void ReturnToTray(bool instant);
    void TweenToStage(LetterStageContainer& stagingParent);
    void AttachToPotentialLetterStageContainer(LetterStageContainer& container);
    void DetachFromPotentialLetterStageContainer();
    void LockDragging() { _isDraggable = false; }
    void TweenScale(float scale, float duration, Ease ease);

    /// Flies onto the cell's own tile and hides itself; the cell then plays its scoring.
    Task<> FlyToWordSlotLetter(Ref<GameboardWordSlotLetter> cell, float flyDuration, float letterScoredDuration);
    /// The flight alone.
    Task<> FlyTo(Vector2 worldPosition, float scale, float duration);
    Task<> ShuffleToLetterTrayContainer(Ref<GameObject> trayContainer, float duration);
    Task<> SwapToLetter(std::string letter, int points, float duration);

    /// Dropped outside the stage, it goes home.
    bool AllowReturnToTray = true;
    bool IsInteractable = true;

private:
    void SetLetter(std::string letter, int points);
    void Render();
    void SetupHighlightableElement();
    void ClearHighlightableElement();
    void StopListening();
    Tween SlideHome(float duration);

    bool TakesInput() const;
    void OnTapped();
    void OnBeginDrag(const PointerEvent& finger);
    void OnDrag(const PointerEvent& finger);
    void OnEndDrag(const PointerEvent& finger);

    Element<> DefaultTileContainer{this, "defaultLook"};
    Element<TileFace> _defaultFace{this, "defaultFace"};
    Element<> CosmeticsContainer{this, "cosmetics"};

    std::string _letter;
    int _points = 0;
    bool _isJoker = false;
    std::int64_t _owner = NoOwner;
    int _activeTileId = -1;
    using SpawnedStyle = std::pair<int, Ref<TileStyle>>;
    /// By the id of the style, the one shown last at the end.
    std::vector<SpawnedStyle> _spawnedTileStyles;
    std::size_t _tileStylesKept = std::numeric_limits<std::size_t>::max();

    Ref<GameBoardHost> _gameScreenView;
    Ref<LetterAreaController> _letterArea;
    Ref<GameObject> _trayContainer;
    Ref<LetterStageContainer> _stageContainer;
    bool _isDraggable = false;
    bool _isDragging = false;
    Tween _scaleTween;
    Tween _positionTween;
};

} // namespace glimmer
