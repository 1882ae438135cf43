/*
 * Draws the match from _matchGameState: word slots, scoreboard, round label, opponent's status and
 * letter tiles. RenderWordSlots rebuilds _wordSlotData, which the refresh methods draw from again,
 * and decides which of the opponent's turns stay hidden. The scores and, in a duel, the round
 * label count what the board has rendered rather than what the state holds, so they must be drawn
 * after the slots. Letters take a path of their own: FillBag fills _lettersInBag, InitGameLetters
 * makes tiles of it from a pool, and CleanUpGameLetters gives them back.
 */
#include "ui/game/GameScreenView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/ProtoContainers.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/Collectables.h"
#include "game/rules/TurnRules.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"

namespace glimmer {
namespace {

constexpr float ScoreCountSeconds = 0.2f;

bool IsMine(const game::MatchGameStateTurn& turn) {
    return turn.player_id() == GameState::Player->Id();
}

/// The opponent's turn of a round stays hidden until the round shows, and with `excludeLastTurn` until it has been
/// replayed.
bool IsHidden(const game::MatchGameStateTurn& turn, int roundsShown, bool excludeLastTurn) {
    // With three rounds shown, the opponent's turn of round 4 is hidden; with excludeLastTurn so
    // is that of round 3. The player's own turns are never hidden.
    return !IsMine(turn) && turn.round_number() > roundsShown - (excludeLastTurn ? 1 : 0);
}

// Returns a copy, so the result stays valid if the state's turns change later.
std::optional<game::MatchGameStateTurn> FirstTurn(const game::MatchGameState& state, const auto& isWanted) {
    const auto found = std::ranges::find_if(state.turns(), isWanted);
    return found == state.turns().end() ? std::nullopt : std::optional(*found);
}

} // namespace

std::optional<game::MatchGameStateTurn> GameScreenView::GetTurnForWordSlot(int slotIndex, bool myTurn,
                                                                           bool excludeLastTurn) const {
    // Skipped turns are passed over, since they fill no slot; CountSkippedTurns deals with them.
    const auto turn = FirstTurn(_matchGameState.value(), [&](const game::MatchGameStateTurn& candidate) {
        return IsMine(candidate) == myTurn && !candidate.skipped_turn() && candidate.word_slot_index() == slotIndex;
    });
    // A hidden turn looks the same to the caller as one not yet played.
    return turn && !IsHidden(*turn, RoundsShown(), excludeLastTurn) ? turn : std::nullopt;
}

// While a match runs, the player's own turns set the limit: after two of them, the opponent's
// rounds 1 and 2 may show, even if the opponent is further ahead.
int GameScreenView::RoundsShown() const {
    // A match given up or lost on time ends before its last rounds, with the turns that the other side played ahead.
    return _match && _match->IsComplete() ? RoundCount() : MyTurnCount();
}

// Finds the opponent's turn of the round that the board reached last on the player's side. A
// skipped turn counts here too.
std::optional<game::MatchGameStateTurn> GameScreenView::GetOpponentTurnForRecap() const {
    return FirstTurn(_matchGameState.value(), [round = Board->GetMyTurnsRendered()](const auto& turn) {
        return !IsMine(turn) && turn.round_number() == round;
    });
}

void GameScreenView::RenderWordSlots(bool onDisplay) {
    if (IsDailyChallenge()) {
        RenderWordSlotsDailyChallenge();
        return;
    }
    // The opponent's latest turn is held back only on display, and only when it is the player's
    // move or the match is over, which is when it is still to be replayed.
    const bool excludeLast = onDisplay && (_match->IsLocalPlayersTurn() || _match->IsComplete());
    const auto collectables = PlaceCollectables(*_matchGameState, BoardCollectableCounts());

    // Starts every slot afresh; otherwise the modifiers pushed below would pile up with each
    // render.
    _wordSlotData.assign(RoundCount(), {});
    for (int slot = 0; ZorbickWordSlotData & data : _wordSlotData) {
        data.WordIndex = slot;
        data.MyTurn = GetTurnForWordSlot(slot, /*myTurn=*/true, /*excludeLastTurn=*/false);
        data.TheirTurn = GetTurnForWordSlot(slot, /*myTurn=*/false, excludeLast);
        for (const int modifier : _matchGameState->board_state().word_slots(slot).letter_slots()) {
            data.Modifiers.push_back(static_cast<LetterSlotModifier>(modifier));
        }
        // The slot moves on in this last use, so a line added after it would see the next index.
        data.Collectables = collectables[slot++];
    }
    // Takes the same flag as the slots, so a skipped turn is not given away by its counter while a
    // played one would be hidden.
    CountSkippedTurns(excludeLast);
    // Goes by the board's slots, not by the data: slots beyond the round count are drawn too, with
    // the blank entry from SlotData.
    for (int slot = 0; slot < Board->MyWordSlots.Count(); ++slot) {
        RenderBothSides(slot);
    }
}

// Counts from zero on each call, so rendering twice does not double the numbers.
void GameScreenView::CountSkippedTurns(bool excludeLastTurn) {
    Board->ResetMyTurnsSkipped();
    Board->ResetTheirTurnsSkipped();
    for (const game::MatchGameStateTurn& turn : _matchGameState->turns()) {
        if (turn.skipped_turn() && IsMine(turn)) {
            Board->IncrementMyTurnsSkipped();
        } else if (turn.skipped_turn() && !IsHidden(turn, RoundsShown(), excludeLastTurn)) {
            Board->IncrementTheirTurnsSkipped();
        }
    }
}

ZorbickWordSlotData GameScreenView::SlotData(int slotIndex) const {
    return slotIndex < std::ssize(_wordSlotData) ? _wordSlotData[slotIndex]
                                                 : ZorbickWordSlotData{.WordIndex = slotIndex};
}

void GameScreenView::RenderBothSides(int slotIndex) {
    Board->MyWordSlots[slotIndex]->Render(SlotData(slotIndex));
    Board->TheirWordSlots[slotIndex]->Render(SlotData(slotIndex));
}

// Draws from the data of the last RenderWordSlots and does not read new turns. `force` overrides
// the booster selection but not a word being submitted.
void GameScreenView::RefreshWordSlots(bool force) {
    using enum GameScreenActionState;
    if (_currentActionState == Submitting || (_currentActionState == SelectinExtraBooster && !force)) {
        return;
    }
    for (int slot = 0; slot < std::ssize(_wordSlotData); ++slot) {
        RenderBothSides(slot);
    }
}

// Leaves the opponent's side alone. An index that matches no slot, such as -1, excludes nothing.
void GameScreenView::RefreshMyWordSlots(int excludeSlot) {
    for (int slot = 0; slot < std::ssize(_wordSlotData); ++slot) {
        if (slot != excludeSlot) {
            Board->MyWordSlots[slot]->Render(_wordSlotData[slot]);
        }
    }
}

// Adds up what the rows show, not what the state knows, so the totals do not give away a turn
// before it is drawn.
ScoreboardTotals GameScreenView::GetUpdatedScoreboard() const {
    const auto hasBonus = [this](std::int64_t playerId, int turnsRendered) {
        const ZorbickProgress progress = GetZorbickProgress(*_matchGameState, playerId);
        // The bonus waits until every round is rendered for that side: with nine of ten turns
        // drawn it is left out, even if the state already holds the tenth.
        return progress.IsPossible && progress.NumZorbickTurns == RoundCount() && turnsRendered == RoundCount();
    };
    ScoreboardTotals totals{.MyZorbick = hasBonus(GameState::Player->Id(), Board->GetMyTurnsRendered()),
                            .TheirZorbick = hasBonus(_match->OpponentId(), Board->GetTheirTurnsRendered())};
    for (const GameboardWordSlot* row : Board->MyWordSlots) {
        totals.MyScore += row->IsScoreSet() ? row->RenderedMyScore() : 0;
        // A row's negative score counts as zero, so it cannot lower the total.
        totals.TheirScore += std::max(row->RenderedTheirScore(), 0);
    }
    totals.MyScore += totals.MyZorbick ? EarnedZorbickBonus(*_matchGameState, GameState::Player->Id()) : 0;
    totals.TheirScore += totals.TheirZorbick ? EarnedZorbickBonus(*_matchGameState, _match->OpponentId()) : 0;
    return totals;
}

void GameScreenView::RenderScoreboard() {
    // The order decides when several hold: a daily challenge comes before an event, and an event
    // before solo.
    Scoreboard->Set("mode", IsDailyChallenge() ? ScoreboardMode::DailyChallenge
                            : IsEventGame()    ? ScoreboardMode::Event
                            : IsSolo()         ? ScoreboardMode::Solo
                                               : ScoreboardMode::Versus);
    // The totals need the opponent's id from the match, so without one only the mode is set.
    if (_match) {
        Scoreboard->Render(GetUpdatedScoreboard());
        RenderOpponentPresence();
    }
}

void GameScreenView::RenderOpponentPresence() {
    Scoreboard->Set("theyAreOnline", _opponentPresence.Read(*_match));
}

// A replay or a word on its way draws the opponent's status as it ends.
void GameScreenView::FollowTheOpponentsPresence() {
    if (_match && IsIdle() && _opponentPresence.HasChanged(*_match)) {
        Scoreboard->Set("theyAreOnline", _opponentPresence.IsOnline());
        // The online mark follows in every match, but the status line changes only while the match
        // is live and can be played.
        if (!IsReadOnly() && !_hasEnded && !_match->IsComplete()) {
            RenderOpponentStatus();
        }
    }
}

// Not a coroutine itself, so the totals are taken at the call and not when the task is awaited.
Task<> GameScreenView::AnimateScoreboard(bool mine) {
    return Step(Scoreboard->Animate(GetUpdatedScoreboard(), mine, ScoreCountSeconds));
}

// Five such turns in ten rounds give 0.5. The casts keep the division from dropping the fraction.
float GameScreenView::GetZorbickFillPercentage() const {
    return static_cast<float>(GetZorbickProgress(*_matchGameState, GameState::Player->Id()).NumZorbickTurns) /
           static_cast<float>(RoundCount());
}

bool GameScreenView::RenderZorbick(bool animate, float animDuration) {
    const bool visible = _matchGameState && IsZorbickPossible(*_matchGameState, GameState::Player->Id());
    // The fill is worked out only when visible, because it reads the match state, which may be
    // absent here.
    Board->RenderZorbick(visible, visible ? GetZorbickFillPercentage() : 0, animate, animDuration);
    return visible;
}

void GameScreenView::RenderRounds() {
    const int mine = IsDailyChallenge() ? MyTurnCount() : Board->GetMyTurnsRendered();
    // A duel's round is over only when both sides are drawn: with three turns of the player's and
    // two of the opponent's, two are played and the label says round 3. The cap below keeps it
    // from passing the total after the last round.
    const int played = IsDailyChallenge() || IsSolo() ? mine : std::min(mine, Board->GetTheirTurnsRendered());
    RoundTextLabels->Set("text",
                         Loc::alize("round_start_title", {{"round", FormatGrouped(std::min(played + 1, RoundCount()))},
                                                          {"total", FormatGrouped(RoundCount())}}));
}

// A forced state wins over everything. Otherwise the default state stands unless the opponent is
// to move in a match that was not conceded.
void GameScreenView::RenderOpponentStatus(std::optional<OpponentStatus::State> forceState) {
    if (!_match) {
        return;
    }
    OpponentStatus::State status = forceState.value_or(OpponentStatus::State());
    if (const auto opponent = _match->OpponentProfile();
        !forceState && opponent && !_match->IsLocalPlayersTurn() && !_match->Conceded) {
        const bool isOnline = ServiceLocator::Matches->IsMatchPlayerOnline(*_match, opponent->PlayerId);
        // Thinking is kept for a bot that counts as online; any other awaited opponent shows as
        // Away.
        status = isOnline && _match->IsBotMatch ? OpponentStatus::Thinking : OpponentStatus::Away;
    }
    Scoreboard->Set("theirStatus", status);
}

void GameScreenView::FillBag() {
    _lettersInBag.clear();
    if (IsDailyChallenge()) {
        _lettersInBag = SplitLetters(ToLower(DailyChallengeLetters()));
    } else if (const game::PlayerTurnState* const turn = TurnState()) {
        // The dealt order stands only until the rack has changed.
        const std::vector<std::string> dealt = SplitLetters(turn->bag_letters_ordered());
        // Each letter is repeated by its count: two of a and one of b give a, a, b. A negative
        // count is raised to zero, as it would turn into a huge size in the insert.
        for (const std::string& letter : SortedKeys(turn->bag_letters())) {
            _lettersInBag.insert(_lettersInBag.end(), std::max(turn->bag_letters().at(letter), 0), letter);
        }
        // The dealt order is kept only if it holds the same letters as the rack, whatever their
        // order; returning here skips the shuffle.
        if (IsFtueMatch() && std::ranges::is_permutation(dealt, _lettersInBag)) {
            _lettersInBag = dealt;
            return;
        }
    }
    Shuffle(_lettersInBag);
}

// Old tiles go back to the pool before new ones are drawn from it. The tray needs at least as many
// places as the bag has letters.
void GameScreenView::InitGameLetters() {
    CleanUpGameLetters();
    for (LetterStageContainer* place : LetterArea->LetterStageContainers) {
        place->Reset();
    }
    FillBag();
    for (std::size_t index = 0; index < _lettersInBag.size(); ++index) {
        CreateGameLetter(_lettersInBag[index], *LetterArea->LetterTrayContainers[index]);
    }
}

int GameScreenView::GetTilePoints(const std::string& letter) const {
    // The points are those of a letter outside any word slot; the daily challenge gives its tiles
    // none.
    return IsDailyChallenge() ? 0 : GetPointsForLetter(letter, 0, GetRoundNumber(), NoWordSlot).Points;
}

// Loads a new tile only when the pool is empty. The reference is to the tile itself, so it
// outlasts growth of _gameLetters.
GameLetter& GameScreenView::CreateGameLetter(const std::string& letter, GameObject& parent) {
    if (_pooledGameLetters.empty()) {
        _pooledGameLetters.push_back(Prefab::Load(GameLetter::AssetPath).Instantiate<GameLetter>(LetterPoolParent));
    }
    GameLetter& tile = *_gameLetters.emplace_back(_pooledGameLetters.back());
    _pooledGameLetters.pop_back();
    tile.SetActive(true);
    tile.Setup(*this, LetterArea, GameState::Player->Id(), letter, GetTilePoints(letter), parent);
    tile.ReturnToTray(/*instant=*/true);
    return tile;
}

void GameScreenView::CleanUpGameLetters() {
    HideLetterPointer();
    // The list is emptied before the loop, so nothing called from it finds half-cleaned tiles
    // there. References whose tile is gone are dropped, not pooled.
    for (const Ref<GameLetter>& tile : std::exchange(_gameLetters, {})) {
        if (tile) {
            tile->CleanUp();
            tile->SetActive(false);
            tile->DetachFromPotentialLetterStageContainer();
            tile->SetParentKeepingPlace(LetterPoolParent);
            _pooledGameLetters.push_back(tile);
        }
    }
    _stagedLetters.clear();
    // What the stage said of its word goes with its letters: the next match's stage starts clean.
    LetterArea->SetVerdict("", "");
}

void GameScreenView::ToggleLetterArea(bool active) {
    // RenderExtraLetterButton reads this flag to decide whether its lesson may start.
    _letterAreaActive = active;
    Set("myTurn", active);
    ToggleHintWordButton(active);
    ToggleLetterContainers(active);
}

void GameScreenView::ToggleLetterContainers(bool active) {
    const bool hasExtraLetter = TurnState() && TurnState()->extra_letter_activated();
    const auto& places = LetterArea->LetterTrayContainers;
    for (int index = 0; index < places.Count(); ++index) {
        // The last place shows only with an extra letter: of eight places, seven are on until it
        // is activated.
        places[index]->SetActive(active && (index + 1 < places.Count() || hasExtraLetter));
    }
    if (active) {
        // Set without animation, as the tray is only being shown; AddExtraLetter animates the same
        // move when the letter arrives.
        LetterArea->SetLetterTrayContainerPositions(hasExtraLetter, /*animate=*/false);
    }
}

} // namespace glimmer
