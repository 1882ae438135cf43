/*
 * Keeps the row of staged tiles, the tray and the verdict pill in place while tiles are dragged.
 * OnGameLetterDrag opens a gap by choosing a free place and moving it among its siblings; the
 * layout then shifts the other places, and their followers glide after them in LateUpdate,
 * carrying the staged tiles. Awake pairs places with followers by index, and Reset and
 * AttachAndSetLetter rely on that pairing.
 */
#include "ui/game/board/LetterArea.h"

#include "engine/scene/Scene.h"
#include "ui/game/board/GameLetter.h"

namespace glimmer {
namespace {

constexpr float GlideSeconds = 0.1f;
constexpr float LeastMove = 0.01f;
constexpr float TrayShiftSeconds = 0.5f;
// Together with the fade, a verdict is fully visible 0.9 s after it was set.
constexpr float VerdictDelaySeconds = 0.7f;
constexpr float VerdictFadeSeconds = 0.2f;

} // namespace

GLIMMER_SCRIPT(LetterAreaController);
GLIMMER_SCRIPT(LetterStageContainer);
GLIMMER_SCRIPT(LetterStageContainerDummy);

void LetterStageContainerDummy::Reset(GameObject& stageContainer) {
    _isAttachedLetterSet = false;
    _stageContainer = &stageContainer;
    JumpToContainer();
}

void LetterStageContainerDummy::AttachAndSetLetter() {
    _isAttachedLetterSet = true;
    JumpToContainer();
}

// Measured within the letter area, so that staged tiles do not trail behind when the whole screen slides.
Vector2 LetterStageContainerDummy::ContainerPosition() const {
    return Parent()->WorldToLocal(_stageContainer->WorldPosition());
}

void LetterStageContainerDummy::JumpToContainer() {
    // A glide still running would pull the follower off the place again.
    _positionTween.Kill();
    _lastStagePosition = ContainerPosition();
    SetLocalPosition(_lastStagePosition);
}

void LetterStageContainerDummy::LateUpdate() {
    // Compares with the last target, not with the follower's own position, so a glide under way is
    // not restarted each frame. Smaller moves add up until they reach 0.01.
    if (_isAttachedLetterSet && (ContainerPosition() - _lastStagePosition).Magnitude() >= LeastMove) {
        _lastStagePosition = ContainerPosition();
        _positionTween.Kill();
        _positionTween = Tweens::LocalPosition(*this, _lastStagePosition, GlideSeconds).SetEase(Ease::InSine);
    }
}

void LetterStageContainer::Reset() {
    DetachPotentialLetter();
    DummyParent->Reset(*this);
}

void LetterStageContainer::AttachAndSetLetter(GameLetter& gameLetter) {
    AttachPotentialLetter(gameLetter);
    _isAttachedLetterSet = true;
    // The order matters: the layout must settle the newly shown place before the follower jumps to
    // it, and only then is the tile hung on the follower, keeping its place on screen.
    Scene::RebuildLayouts();
    DummyParent->AttachAndSetLetter();
    gameLetter.SetParentKeepingPlace(*DummyParent);
}

void LetterStageContainer::AttachPotentialLetter(GameLetter& gameLetter) {
    SetActive(true);
    _isAttachedLetterSet = false;
    _attachedLetter = &gameLetter;
}

void LetterStageContainer::DetachPotentialLetter() {
    SetActive(false);
    _isAttachedLetterSet = false;
    _attachedLetter = nullptr;
}

void LetterAreaController::Awake() {
    for (std::size_t index = 0; index < LetterStageContainers.size(); ++index) {
        LetterStageContainers[index]->DummyParent = _followers[index];
        LetterStageContainers[index]->Reset();
    }
    SetLetterTrayContainerPositions(false, false);
    SetVerdict("", "");
}

void LetterAreaController::SetVerdict(const std::string& word, const std::string& text) {
    // The same verdict set again leaves the running delay alone; otherwise repeated calls would
    // keep putting the fade off. An empty text goes through and hides the pill.
    if (word == _verdictWord && text == _verdict && !text.empty()) {
        return;
    }
    _verdictWord = word;
    _verdict = text;
    Tweens::Kill(*VerdictPill);
    VerdictPill->SetAlpha(0);
    VerdictLabel->SetText(text);
    if (!text.empty()) {
        Tweens::Fade(*VerdictPill, 1, VerdictFadeSeconds).SetDelay(VerdictDelaySeconds);
    }
}

void LetterAreaController::OnGameLetterDrag(GameLetter& gameLetter, Vector2 finger) {
    if (!StageArea->WorldRect().Contains(finger)) {
        gameLetter.DetachFromPotentialLetterStageContainer();
        return;
    }
    LetterStageContainer* gap = gameLetter.StageContainer().Get();
    if (gap && gap->WorldRect().Contains(finger)) {
        return;
    }
    if (!gap) {
        const auto free = std::ranges::find_if_not(LetterStageContainers, &GameObject::ActiveSelf);
        if (free == LetterStageContainers.end()) {
            return;
        }
        gap = *free;
    }

    // With the gap moved behind all others, the first tile to the right of the finger has the index that it takes.
    gap->SetAsLastSibling();
    // With tiles at 0 and 1 and the gap at 2, a finger between them finds only the second to its
    // right: min(2, 1) puts the gap at 1, and the second tile moves to 2.
    int index = gap->SiblingIndex();
    for (const LetterStageContainer* other : LetterStageContainers) {
        if (other != gap && other->ActiveSelf() && finger.X < other->WorldPosition().X) {
            index = std::min(index, other->SiblingIndex());
        }
    }
    gap->SetSiblingIndex(index);
    gameLetter.AttachToPotentialLetterStageContainer(*gap);
    Scene::RebuildLayouts();
}

bool LetterAreaController::IsGameLetterAboveStage(Vector2 finger) const {
    return !StageArea->WorldRect().Contains(finger) && finger.Y > StageArea->WorldPosition().Y;
}

void LetterAreaController::SetLetterTrayContainerPositions(bool withExtraLetter, bool animate) {
    const float usual = static_cast<float>(LetterTrayContainers.Count() - 1);
    const float shown = withExtraLetter ? usual + 1 : usual;
    // With 8 places and a width of 700, the usual 7 stand 100 apart from -300 to 300 at scale 1,
    // and the eighth shares the seventh's spot. With the extra letter, 8 stand 87.5 apart from
    // -306.25 to 306.25 at scale 0.875.
    const float pitch = Setting<float>("trayWidth") / shown;
    for (float index = 0; GameObject * place : LetterTrayContainers) {
        const Vector2 position{(std::min(index++, shown - 1) - (shown - 1) / 2) * pitch, 0};
        Tweens::Kill(*place);
        Tweens::AnchoredPosition(*place, position, TrayShiftSeconds).SetEase(Ease::OutCubic);
        Tweens::Scale(*place, usual / shown, TrayShiftSeconds).SetEase(Ease::OutCubic);
        if (!animate) {
            // Completing the new tweens at once applies the same end values without motion.
            Tweens::Kill(*place, /*complete=*/true);
        }
    }
}

} // namespace glimmer
