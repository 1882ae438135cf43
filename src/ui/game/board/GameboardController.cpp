/*
 * Holds the player's board and the opponent's side by side and slides between them, and also draws
 * the bonus meter and counts the turns on show. Init comes first: it hands each row its owner and
 * the screen, and leaves dragging off until SetInteractable turns it on. Drags add up in
 * _dragAmount until they are long enough to call ShowGameboard, which ignores calls while a slide
 * is running.
 */
#include "ui/game/board/GameboardController.h"

#include "base/GameState.h"
#include "base/analytics/Stats.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/PointerEvents.h"
#include "game/rules/TurnRules.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/dialogs/HelpDialogs.h"

namespace glimmer {
namespace {

constexpr float DragThreshold = 300;
constexpr float SlideSeconds = 0.5f;
constexpr int TurnsBeforeZorbickHelp = 7;

const char* MeterStyle() {
    // Without the event the variant counts as 0, which gives the default style, as does any
    // variant other than 1 and 2.
    const int variant = IsDorizBonusEventActive() ? GameState::Player->GetExperimentVariant("doriz_bonus_event") : 0;
    return variant == 1 ? "golden" : variant == 2 ? "golden_gems" : "default";
}

// The score getter is passed in so that both boards share the count. A row whose set score is 0 is
// not counted.
int CountScored(const Elements<GameboardWordSlot>& rows, int (GameboardWordSlot::*score)() const) {
    return static_cast<int>(
        std::ranges::count_if(rows, [score](auto* row) { return row->IsScoreSet() && (row->*score)() >= 1; }));
}

} // namespace

GLIMMER_SCRIPT(GameboardController);

void GameboardController::Awake() {
    Pointer().DragAxis = PointerEvents::Axis::Horizontal;
    Pointer().DragMoved.Subscribe(this, &GameboardController::OnDrag);
    // A drag that ended too short does not add to the next one.
    Pointer().DragEnded.Subscribe(this, [this] { _dragAmount = 0; });
}

void GameboardController::Init(bool isSolo, std::int64_t opponentId, GameBoardHost& screen) {
    _gameScreenView = &screen;
    _isSolo = isSolo;
    _isInteractable = false;
    _numMyTurnsSkipped = _numTheirTurnsSkipped = 0;
    // One index serves both boards, so the opponent's needs at least as many rows as the player's.
    for (int index = 0; index < MyWordSlots.Count(); ++index) {
        MyWordSlots[index]->Init(*this, screen, index, GameState::Player->Id(), MyGameboardLetterParent);
        TheirWordSlots[index]->Init(*this, screen, index, opponentId, TheirGameboardLetterParent);
    }
}

// Only after Init, as the cells are given the screen that it stored.
void GameboardController::SetOpponent(std::int64_t opponentId) {
    for (GameboardWordSlot* row : TheirWordSlots) {
        for (GameboardWordSlotLetter* cell : row->Cells) {
            cell->Init(opponentId, *TheirGameboardLetterParent, *_gameScreenView);
        }
    }
}

void GameboardController::SetInteractable(bool interactable) {
    _isInteractable = interactable;
    _dragAmount = 0;
}

Task<> GameboardController::ShowGameboard(bool mine, bool immediate) {
    // A call during a slide is dropped, not queued, even if it asks for the other board.
    if (mine == _isShowingMyBoard || _isTransitioning) {
        co_return;
    }
    // Changes when the slide starts, so it names the board being moved to and not the one that has
    // arrived.
    _isShowingMyBoard = mine;
    // Held by a guard, so that the flag is released however the coroutine ends; if it stayed set,
    // the boards could no longer be switched.
    const ScopeGuard sliding = HoldFlag(_isTransitioning);
    const float width = MyWordSlotsContainer->Size().X;
    // With a width of 1000, showing mine moves my board to 0 and theirs to 1000; showing theirs
    // moves mine to -1000 and theirs to 0.
    const Tween slide = Sequence(*this)
                            .Join(Tweens::AnchoredX(MyWordSlotsContainer, mine ? 0 : -width, SlideSeconds))
                            .Join(Tweens::AnchoredX(TheirWordSlotsContainer, mine ? width : 0, SlideSeconds));
    if (immediate) {
        slide.Complete();
    }
    co_await slide;
}

void GameboardController::OnDrag(const PointerEvent& finger) {
    if (_isSolo || !_isInteractable) {
        return;
    }
    _dragAmount += finger.Delta.X;
    if (std::abs(_dragAmount) > DragThreshold) {
        // A drag to the right shows my board, one to the left theirs. Moves of 200 and 150 add up
        // to 350, which passes 300; the sum then restarts at 0, so one long drag does not trigger
        // at every further move.
        WrapErrors(ShowGameboard(std::exchange(_dragAmount, 0) > 0, /*immediate=*/false));
    }
}

void GameboardController::RenderZorbick(bool visible, float fillPct, bool animate, float animDur) {
    Meter->SetActive(visible);
    Set("meterStyle", MeterStyle());
    if (!visible) {
        return;
    }
    // An earlier animation would otherwise go on and overwrite the new fill.
    _fillTween.Kill();
    if (animate) {
        _fillTween = Tweens::Property(*this, "zorbickFill", fillPct, animDur).SetEase(Ease::InSine);
    } else {
        SetZorbickFillPct(fillPct);
    }
}

/// The bonus that a filled board earned, which a later day's may differ from, and else the one to earn.
void GameboardController::RenderZorbickBonus(const game::MatchGameState& gameState) {
    const int64_t me = GameState::Player->Id();
    const int bonus = DidZorbick(gameState, me) ? EarnedZorbickBonus(gameState, me) : GetZorbickBonusAmount(gameState);
    ZorbickPointsText->SetText(fmt::format("+{}", bonus));
}

int GameboardController::GetMyTurnsRendered() const {
    // Three rows with a score and one skipped turn make four. Skipped turns leave no score on a
    // row, so they are counted apart.
    return CountScored(MyWordSlots, &GameboardWordSlot::RenderedMyScore) + _numMyTurnsSkipped;
}

int GameboardController::GetTheirTurnsRendered() const {
    return CountScored(TheirWordSlots, &GameboardWordSlot::RenderedTheirScore) + _numTheirTurnsSkipped;
}

void GameboardController::OnZorbickHelpClicked() {
    const Player& player = *GameState::Player;
    if (Tutorial::IsScriptActive()) {
        // During a tutorial script the help opens whatever the number of turns. Otherwise it takes
        // an eighth completed turn or the finished tutorial, and until then the tap does nothing.
        Stats::Count(StatsAction::ftue_open_pop_up);
    } else if (player.Record().turns_completed() > TurnsBeforeZorbickHelp ||
               player.IsUXScriptComplete(KnownETs::FtueToviraGame)) {
        Stats::Count(StatsAction::tap_doriz_info);
    } else {
        return;
    }
    const game::MatchGameState* const state = _gameScreenView->BoardGameState();
    // In a daily challenge there is no state, which counts as no total score event. Such an event
    // takes precedence: the golden help shows only when the bonus event runs without it.
    const bool isTotalScoreEvent = state && state->total_score_event_id() > 0;
    WrapErrors(IsDorizBonusEventActive() && !isTotalScoreEvent ? ZorbickGoldenHelpDialog::Display()
                                                               : ZorbickHelpDialog::Display(isTotalScoreEvent));
}

} // namespace glimmer
