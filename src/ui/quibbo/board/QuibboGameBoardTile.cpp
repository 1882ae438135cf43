/*
 * Draws one cell of the board and plays its animations. For the reveal and the bounce the tile's
 * Container moves into a shared animation container and comes back at the end, while the shake
 * runs in place. A row is staggered by the delay index that the board hands to each tile.
 */
#include "ui/quibbo/board/QuibboGameBoardTile.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Text.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"

namespace glimmer {

namespace {

using TileState = QuibboGameBoardTile::TileState;

constexpr Color White{1, 1, 1, 1};

void PlayLetterRevealSound(TileState state) {
    if (state == TileState::Correct) {
        ServiceLocator::Sound->PlayClip("LetterScoreCorrect");
    } else if (state == TileState::InWord) {
        ServiceLocator::Sound->PlayClip("WordOfTheDayLetterCorrect");
    } else if (state == TileState::NotUsed) {
        ServiceLocator::Sound->PlayClip("LetterSnap");
    }
}

} // namespace

GLIMMER_SCRIPT(QuibboGameBoardTile);

void QuibboGameBoardTile::SetLetter(const std::string& letter) {
    LetterText->SetText(ToUpper(letter));
}

void QuibboGameBoardTile::Fade(float from, float to, float duration, float delay) {
    Tweens::Kill(*this);
    // Set before the delay runs, so a tile waiting its turn to fade in is already at its starting
    // alpha.
    SetAlpha(from);
    Tweens::Fade(*this, to, duration).SetDelay(std::max(delay, 0.f));
}

void QuibboGameBoardTile::PlayLetterSetAnim() {
    // Completing the running punch returns the text to its full scale, so quick typing does not
    // start a new punch from a half-finished one.
    Tweens::Kill(*LetterText, /*complete=*/true);
    Tweens::PunchScale(LetterText, Setting("slScale", 1.1f), Setting("slDuration", 0.5f), Setting("slVibrato", 1),
                       Setting("slElasticity", 1.f));
}

void QuibboGameBoardTile::Lift() {
    if (_animationContainer) {
        Container->SetParentKeepingPlace(*_animationContainer);
    }
}

void QuibboGameBoardTile::PutBack() {
    if (!IsDestroyed()) {
        Container->SetParentKeepingPlace(*this);
        Container->SetAnchoredPosition({});
    }
}

Task<> QuibboGameBoardTile::PlayLetterRevealAnim(int delayIndex, TileState state) {
    const float half = Setting("lrDuration", 1.f) / 2;
    Lift();
    co_await DelaySeconds(Setting("lrDelay", 1.f) * static_cast<float>(delayIndex));
    Container->SetAsLastSibling();
    co_await Tweens::AxisScale(Container, {0, 1}, half).SetEase(Ease::Linear);
    if (IsDestroyed()) {
        co_return;
    }
    // The tile is squeezed to no width at this point, which hides the change of state. With
    // lrDuration and lrDelay both 1, index 2 starts at 2 s, changes here at 2.5 s and ends at 3 s.
    SetTileState(state);
    PlayLetterRevealSound(state);
    co_await Tweens::AxisScale(Container, {1, 1}, half).SetEase(Ease::Linear);
    PutBack();
}

Task<> QuibboGameBoardTile::PlayWordCorrectAnim(int delayIndex) {
    const float duration = Setting("wcDuration", 1.f);
    Lift();
    co_await DelaySeconds(Setting("wcDelay", 1.f) * static_cast<float>(delayIndex));
    // The resting height is read after Lift, as the anchored position depends on the parent. Each
    // offset counts from it and not from the previous move, so the last move, with offset 0, ends
    // at rest.
    const auto move = [this, duration, rest = Container->AnchoredPosition().Y](float offset, float share) {
        return Tweens::AnchoredY(Container, rest + offset, share * duration).SetEase(Ease::InOutQuad);
    };
    co_await Sequence(*Container)
        .Append(move(Setting("wcUpOffset", 1.f), 0.3f))
        .Join(Tweens::Property(LetterText, "color", White, 0.3f * duration).SetEase(Ease::Linear))
        .Append(move(Setting("wcDownOffset", 1.f), 0.4f))
        .Append(move(0, 0.3f));
    PutBack();
}

Task<> QuibboGameBoardTile::PlayInvalidAnim() {
    // A shake still running is stopped so that two do not pull at once. The moves go to fixed
    // places around 0, so the new shake ends centred wherever the old one stopped.
    Tweens::Kill(*Container);
    InvalidState->SetAlpha(1);
    const auto move = [this](float side, float share) {
        return Tweens::AnchoredX(Container, side * Setting("iwOffset", 1.f), share * Setting("iwDuration", 1.f))
            .SetEase(Ease::InOutQuad);
    };
    return Sequence(*Container)
        .Append(move(1, 0.2f))
        .Append(move(-1, 0.3f))
        .Append(move(1, 0.3f))
        .Append(move(0, 0.2f))
        .Append(Tweens::Fade(InvalidState, 0, Setting("iwFadeDuration", 1.f)).SetEase(Ease::InOutQuad))
        .Finished();
}

} // namespace glimmer
