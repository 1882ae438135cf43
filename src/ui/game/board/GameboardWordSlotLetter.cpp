/*
 * Draws one square of a row and runs the animations of a letter landing on it. Render writes the
 * layout only when the content has changed or _isRendered is false; the animations change the look
 * without Render, so they clear that flag to force the next full draw. FlyTheirLetter fills in the
 * opponent's letter, flies the tile home and continues into PlayLetterScored, which plays the
 * landing and hands the container back to the cell. Init must run before a letter lands, since the
 * landing uses its letter parent.
 */
#include "ui/game/board/GameboardWordSlotLetter.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/Waits.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "ui/framework/UIManager.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/ModifierLook.h"
#include "ui/game/dialogs/HelpDialogs.h"

namespace glimmer {
namespace {

// Length of the badge's rise and also the shortest time PlayLetterScored holds the landed look, so
// that the badge is not reset halfway.
constexpr float BadgeSeconds = 1;
constexpr auto CollectableTime = 1s;

bool SameIcon(const std::optional<game::AssetRef>& left, const std::optional<game::AssetRef>& right) {
    return left.has_value() == right.has_value() &&
           (!left || (left->path() == right->path() && left->texture() == right->texture()));
}

} // namespace

bool GameboardWordSlotLetter::Content::operator==(const Content& other) const {
    return Letter == other.Letter && IsScored == other.IsScored && Points == other.Points &&
           Modifier == other.Modifier && IsExtraBoosterModifier == other.IsExtraBoosterModifier &&
           SameIcon(CollectableIcon, other.CollectableIcon) && Collectable == other.Collectable;
}

GLIMMER_SCRIPT(GameboardWordSlotLetter);

void GameboardWordSlotLetter::Init(std::int64_t owner, GameObject& gameLetterParent, GameBoardHost& screen) {
    _owner = owner;
    _reParent = &gameLetterParent;
    _gameScreenView = &screen;
    _isRendered = false;
    // Dropping an earlier subscription first keeps a repeated Init from leaving the handler
    // registered twice.
    GameLetter::OnTileEquipped.Unsubscribe(this);
    GameLetter::OnTileEquipped.Subscribe(this, &GameboardWordSlotLetter::OnTileEquipped);
}

void GameboardWordSlotLetter::Render(Content content) {
    // A raised badge also forces a redraw, because ResetModifierAnims below is what takes it down.
    if (_isRendered && content == _content && !ModifierBadge->ActiveSelf()) {
        return;
    }
    _content = std::move(content);
    _isRendered = true;
    ResetModifierAnims();

    const auto [name, caption] = LookOf(_content.Modifier);
    const bool showTile = _content.IsScored && !_content.Letter.empty();
    Set("modifier", name);
    Set("caption", caption);
    Set("status", _content.Letter.empty() ? Status::Empty : showTile ? Status::Scored : Status::Preview);
    Set("extraBooster", _content.IsExtraBoosterModifier);
    LetterPreview->SetText(ToUpper(_content.Letter));
    PointsPreview->SetText(_content.Points < 1 ? "" : FormatGrouped(_content.Points));

    Tile->SetActive(showTile);
    if (showTile) {
        ShowScoredTile();
    }
    RenderCollectableIcon();
}

void GameboardWordSlotLetter::ShowScoredTile() {
    Tile->KeepOnlyTheLatestStyles();
    Tile->Setup(_owner, _content.Letter, _content.Points);
    Tile->SetActive(true);
}

void GameboardWordSlotLetter::RenderCollectableIcon() {
    CollectableContainer->SetActive(_content.CollectableIcon.has_value());
    if (_content.CollectableIcon) {
        UIManager::SetImage(CollectableIcon, *_content.CollectableIcon);
    }
}

Task<> GameboardWordSlotLetter::FlyTheirLetter(Ref<GameObject> flyStart, float startScale, float flyDuration,
                                               std::string letter, int letterPoints, float duration) {
    Container->SetParentKeepingPlace(*_reParent);
    Container->SetAsFirstSibling();
    _isRendered = false;
    _content.Letter = std::move(letter);
    _content.Points = letterPoints;
    ShowScoredTile();

    // Read before the tile is moved to the start, or the flight would end where it began.
    const Vector2 home = Tile->WorldPosition();
    Tile->SetWorldPosition(flyStart->WorldPosition());
    Tile->SetScale(startScale);
    co_await Tile->FlyTo(home, 1, flyDuration);
    Tile->SetAnchoredPosition({});
    co_await PlayLetterScored(0, duration);
}

Task<> GameboardWordSlotLetter::PlayLetterScored(float delay, float duration) {
    co_await DelaySeconds(delay);
    // The cell can be destroyed during the wait, and the steps below use its elements.
    if (IsDestroyed()) {
        co_return;
    }
    PlacedLetterWaveAnimation->Play();
    _isRendered = false;
    Set("status", Status::Scored);
    ShowScoredTile();
    // Finishing the running tweens first lets the punch start from the tile's final scale, not
    // from one caught midway.
    Tweens::Kill(*Tile, /*complete=*/true);
    Tweens::PunchScale(Tile, Setting<float>("scoredPunch"), duration, /*vibrato=*/1);
    Container->SetParentKeepingPlace(*_reParent);
    if (_owner == GameState::Player->Id() && _content.Modifier != SlotModifier::None) {
        RaiseModifierBadge();
    }

    // A duration of 0.4 still waits 1 s; one of 1.5 waits 1.5 s.
    co_await DelaySeconds(std::max(duration, BadgeSeconds));
    Container->SetParentKeepingPlace(*this);
    // The reparenting kept the place on screen, so the offset is cleared to seat the content in
    // its cell again.
    Container->SetAnchoredPosition({});
    ResetModifierAnims();
}

void GameboardWordSlotLetter::RaiseModifierBadge() {
    ModifierBadge->SetActive(true);
    Tweens::AnchoredY(ModifierBadge, Setting<float>("modifierAnimEndY"), BadgeSeconds).SetEase(Ease::OutSine);
    Tweens::Scale(ModifierBadge, Setting<float>("modifierAnimEndScale"), BadgeSeconds).SetEase(Ease::OutSine);
}

void GameboardWordSlotLetter::ResetModifierAnims() {
    if (ModifierBadge->ActiveSelf()) {
        // Killed first, since a running tween would overwrite the values set back here.
        Tweens::Kill(*ModifierBadge);
        ModifierBadge->SetScale(1);
        ModifierBadge->SetAnchoredPosition({});
        ModifierBadge->SetActive(false);
    }
}

Task<> GameboardWordSlotLetter::PlaySeasonalAchievementScoreAnim() {
    if (CollectableContainer->ActiveSelf()) {
        CollectableAnimator->Play("play");
        co_await Delay(CollectableTime);
        CollectableContainer->SetActive(false);
        // The icon leaves the remembered content too, so that it matches the hidden container; the
        // cleared flag makes the next Render draw even if its content is equal.
        _content.CollectableIcon.reset();
        _isRendered = false;
    }
}

// The board takes taps under a dialog only while a lesson lifts it above them; the help that is open stays the only
// one.
void GameboardWordSlotLetter::OnTapped() {
    if (_content.Modifier != SlotModifier::None && _gameScreenView && _gameScreenView->IsIdle() &&
        !ServiceLocator::UI->IsDialogOpen()) {
        WrapErrors(BonusTilesHelpDialog::Display());
    }
}

void GameboardWordSlotLetter::OnTileEquipped() {
    // The event reaches the cells of both sides; only a visible tile of the local player is
    // restyled.
    if (_owner == GameState::Player->Id() && Tile->ActiveSelf()) {
        Tile->SetupTileStyle();
    }
}

} // namespace glimmer
