/*
 * Moves a tile between tray, stage and board, by finger or by tween. A drag lifts the tile into
 * the draggable area and reports each move to the letter area; the drop then goes by
 * _stageContainer, the container the tile hovers over, if there is one. Staging and going home
 * both reparent the tile first and then slide it to the local origin of its new parent. The slides
 * share _positionTween and scaling has _scaleTween, so a new movement replaces the one before it.
 */
#include "ui/game/board/GameLetter.h"

#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "engine/core/Waits.h"
#include "engine/scene/PointerEvents.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/GameboardWordSlotLetter.h"
#include "ui/game/board/LetterArea.h"

namespace glimmer {
namespace {

constexpr float DraggedScale = 1.3f;
constexpr float StagedScale = 0.85f;
constexpr float SwappedScale = 0.1f;
// Four full turns, so the tile ends upright.
constexpr float SwapSpinDegrees = -1440;
constexpr float SnapSeconds = 0.1f;
// A tile 200 units from home takes 0.05 seconds, one 800 units away 0.2.
constexpr float HomewardSecondsPerUnit = 0.05f / 200;

} // namespace

bool GameLetter::TakesInput() const {
    // A tile that was never set up for play has no screen and takes no input.
    return IsInteractable && _gameScreenView && !_gameScreenView->IsAutoPlacingWord();
}

void GameLetter::OnTapped() {
    if (TakesInput() && !_isDragging) {
        _gameScreenView->OnGameLetterTapped(*this, /*selectNewTrayContainer=*/true);
    }
}

void GameLetter::OnBeginDrag(const PointerEvent& finger) {
    if (!TakesInput() || !_isDraggable) {
        return;
    }
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactLight);
    ServiceLocator::Sound->PlayClip("Drag");
    _isDragging = true;
    // A slide still under way would pull the tile away from the finger.
    _positionTween.Kill();
    SetParentKeepingPlace(_letterArea->DraggableArea);
    TweenScale(DraggedScale, SnapSeconds, Ease::OutSine);
    // Puts the tile under the finger at once, without waiting for the next move.
    OnDrag(finger);
}

void GameLetter::OnDrag(const PointerEvent& finger) {
    if (!IsInteractable || !_isDragging) {
        return;
    }
    const Rect area = _letterArea->DraggableArea->LocalRect();
    const Vector2 point = _letterArea->DraggableArea->WorldToLocal(finger.Position);
    // The tile stops at the edge of the area, while the letter area below gets the finger's true
    // position. In an area from -300 to 300, a finger at 350 holds the tile at 300.
    SetLocalPosition({std::clamp(point.X, area.Min.X, area.Max().X), std::clamp(point.Y, area.Min.Y, area.Max().Y)});
    _letterArea->OnGameLetterDrag(*this, finger.Position);
}

void GameLetter::OnEndDrag(const PointerEvent& finger) {
    if (!_isDragging) {
        return;
    }
    // Must run while _isDragging is still set, or OnDrag would ignore it. It gives the letter area
    // the final position before _stageContainer is read.
    OnDrag(finger);
    _isDragging = false;
    ServiceLocator::Sound->PlayClip("Drop");
    if (_stageContainer) {
        _stageContainer->AttachAndSetLetter(*this);
        TweenToStage(*_stageContainer);
    } else if (IsInteractable && _letterArea->IsGameLetterAboveStage(finger.Position)) {
        // Dropped above the stage but over no container, the tile is handled like a tap, and the
        // screen takes over from here. Hence the return before the stage update.
        _gameScreenView->OnGameLetterTapped(*this, /*selectNewTrayContainer=*/false);
        return;
    } else if (!AllowReturnToTray) {
        return;
    } else {
        // The nearest free place becomes the new home; if there is none, the tile goes back to its
        // old one.
        if (const Ref<GameObject> closest = _gameScreenView->GetClosestEmptyTrayContainer(*this)) {
            _trayContainer = closest;
        }
        ReturnToTray(/*instant=*/false);
    }
    _gameScreenView->OnLetterStageUpdated(false, false);
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactLight);
}

void GameLetter::TweenScale(float scale, float duration, Ease ease) {
    _scaleTween.Kill();
    _scaleTween = Tweens::Scale(*this, scale, duration).SetEase(ease);
}

Tween GameLetter::SlideHome(float duration) {
    _positionTween.Kill();
    _positionTween = Tweens::LocalPosition(*this, {}, duration).SetEase(Ease::OutSine);
    return _positionTween;
}

// The new parent is set before the distance is measured, since the local position is then the way
// home. A joker loses its chosen letter. _stageContainer is left as it is;
// DetachFromPotentialLetterStageContainer clears it.
void GameLetter::ReturnToTray(bool instant) {
    _isDragging = false;
    SetParentKeepingPlace(*_trayContainer);
    if (_isJoker) {
        Render(_owner, TileFace::UnchosenJoker, 0);
    }
    const float duration = LocalPosition().Magnitude() * HomewardSecondsPerUnit;
    SlideHome(duration);
    TweenScale(1, duration, Ease::OutSine);
    if (instant) {
        _positionTween.Complete();
        _scaleTween.Complete();
    } else {
        ServiceLocator::Sound->PlayClip("Drag");
    }
}

// The tile must already be a child of the container, because the slide goes to the local origin of
// whatever parent it has.
void GameLetter::TweenToStage(LetterStageContainer& stagingParent) {
    _stageContainer = &stagingParent;
    SlideHome(SnapSeconds).OnComplete([this] {
        // The tile may have been detached during the slide, and then it has not landed.
        if (_gameScreenView && _stageContainer) {
            _gameScreenView->OnLetterLandedOnStage(*this);
        }
    });
    TweenScale(StagedScale, SnapSeconds, Ease::OutSine);
    ServiceLocator::Sound->PlayClip("Drop");
}

void GameLetter::AttachToPotentialLetterStageContainer(LetterStageContainer& container) {
    _stageContainer = &container;
    container.AttachPotentialLetter(*this);
}

void GameLetter::DetachFromPotentialLetterStageContainer() {
    // The field is emptied before the container is told, so a second call does nothing.
    if (const auto container = std::exchange(_stageContainer, nullptr)) {
        container->DetachPotentialLetter();
    }
}

Task<> GameLetter::FlyTo(Vector2 worldPosition, float scale, float duration) {
    _positionTween.Kill();
    // Different easings for X and Y bend the flight into a curve. These two tweens are not held in
    // _positionTween, so a later SlideHome does not stop them.
    Tweens::WorldX(*this, worldPosition.X, duration).SetEase(Ease::InBack);
    Tweens::WorldY(*this, worldPosition.Y, duration).SetEase(Ease::OutCubic);
    TweenScale(scale, duration, Ease::InCubic);
    // The three tweens last equally long, so the end of the scaling stands for the end of the
    // flight.
    return _scaleTween.Finished();
}

Task<> GameLetter::FlyToWordSlotLetter(Ref<GameboardWordSlotLetter> cell, float flyDuration,
                                       float letterScoredDuration) {
    const GameLetter& target = cell->Tile;
    // The tile lands at the size of the cell's tile: 80 wide against its own 100 gives a scale of
    // 0.8.
    co_await FlyTo(target.WorldPosition(), target.Size().X / Size().X, flyDuration);
    SetActive(false);
    // The cell may have gone during the flight. Its scoring is started but not awaited, so the
    // task ends before the scoring does.
    if (cell) {
        WrapErrors(cell->PlayLetterScored(0, letterScoredDuration));
    }
}

Task<> GameLetter::ShuffleToLetterTrayContainer(Ref<GameObject> trayContainer, float duration) {
    _trayContainer = trayContainer;
    SetParentKeepingPlace(*trayContainer);
    SlideHome(duration);
    // Waits for the time and not for the tween, so a drag that kills the slide does not hold up
    // the caller.
    return DelaySeconds(duration);
}

Task<> GameLetter::SwapToLetter(std::string letter, int points, float duration) {
    const auto showUpgrades = [this](bool on) {
        if (const Ref<TileStyle> style = ActiveTileStyle()) {
            style->ToggleUpgrades(on);
        }
    };
    // The letter changes when the tile is smallest: with a duration of 0.6 it shrinks for 0.3
    // seconds, changes, and grows for 0.3, while the spin runs through both halves.
    const float half = duration / 2;
    showUpgrades(false);
    TweenScale(SwappedScale, half, Ease::OutSine);
    SetRotation(0);
    Tweens::Rotation(*this, SwapSpinDegrees, duration).SetEase(Ease::OutSine).OnComplete([this] { SetRotation(0); });
    co_await DelaySeconds(half);
    if (IsDestroyed()) {
        co_return;
    }

    SetLetter(std::move(letter), points);
    // The swap may have made the tile a joker or ended its being one, so the highlight is set up
    // again.
    SetupHighlightableElement();
    TweenScale(1, half, Ease::InSine);
    showUpgrades(true);
    co_await DelaySeconds(half);
}

} // namespace glimmer
