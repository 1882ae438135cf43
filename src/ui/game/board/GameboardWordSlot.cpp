/*
 * Draws one row of the board from the slot data it is given and plays the clips that follow a
 * score. Render stores the data and both scores, then takes the duel or the daily path; each fills
 * the cells through RenderCells and passes the texts and the state beside the word to ShowScores.
 * Init must come first, since Render reads the host it stores. A tap on the score button goes to
 * the host with the word index of the data last rendered.
 */
#include "ui/game/board/GameboardWordSlot.h"

#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "engine/core/Waits.h"
#include "ui/game/board/GameBoardHost.h"
#include "ui/game/board/GameboardController.h"

namespace glimmer {
namespace {

using Content = GameboardWordSlotLetter::Content;

// Stands for the round of an opponent's row that has no turn yet; its word is empty, so no letter
// is priced with it.
constexpr int NoRound = -1;

// How long before the end of these clips the turn moves on.
constexpr float MyScoreOverlap = 0.3f;
constexpr float WordOverlayOverlap = 1;

std::string ScoreText(int score) {
    return score == GameboardWordSlot::NoScore ? "" : FormatGrouped(score);
}

// Starts the clip and returns a wait that ends `overlap` seconds before the clip does: a clip of
// 1.5 s with an overlap of 0.3 gives 1.2 s. The clip itself is not cut short.
Task<> PlayClip(Animator& animation, float overlap) {
    animation.Play();
    return DelaySeconds(animation.Length() - overlap);
}

} // namespace

GLIMMER_SCRIPT(GameboardWordSlot);

void GameboardWordSlot::Init(GameboardController& board, GameBoardHost& screen, int wordIndex, std::int64_t owner,
                             GameObject& letterParent) {
    _board = &board;
    _gameScreenView = &screen;
    const int length = screen.WordSlotLength(wordIndex);
    // Every cell is initialised, but those past the slot's length are hidden: a length of 5 leaves
    // indices 0 to 4 active.
    for (int index = 0; GameboardWordSlotLetter * cell : Cells) {
        cell->SetActive(index++ < length);
        cell->Init(owner, letterParent, screen);
    }
    SetScoreButtonInteractable(true);
    Set("daily", screen.IsDailyChallenge());
    // Written directly, since ShowScores skips a value equal to the one it remembers. The layout
    // and _shownScores must go blank together, or an old text could stay on screen.
    for (const char* text : {"myScoreText", "theirScoreText"}) {
        Set(text, "");
    }
    Set("myScoreState", MyScore::State());
    _shownScores = {};
}

void GameboardWordSlot::Render(ZorbickWordSlotData wordSlotData) {
    _slotData = std::move(wordSlotData);
    _renderedMyScore = _slotData.MyTurn ? _slotData.MyTurn->score() : NoScore;
    _renderedTheirScore = _slotData.TheirTurn ? _slotData.TheirTurn->score() : NoScore;
    if (IsMine() && _gameScreenView->IsDailyChallenge()) {
        RenderDailyChallengeSlot();
    } else {
        RenderDuelSlot();
    }
}

void GameboardWordSlot::RenderDuelSlot() {
    const GameBoardHost& screen = *_gameScreenView;
    const auto& ownTurn = IsMine() ? _slotData.MyTurn : _slotData.TheirTurn;
    const bool isOpenToMe = IsMine() && !ownTurn;
    const bool previews = isOpenToMe && screen.CanSubmitWord(_slotData.WordIndex, screen.StagedWord());
    const std::string word = ownTurn ? ownTurn->word() : previews ? screen.StagedWord() : "";
    // A played word is priced by the round it was played in, a preview by the current round.
    const int round = ownTurn ? ownTurn->round_number() : isOpenToMe ? screen.GetRoundNumber() : NoRound;
    _isScoreSet = ownTurn.has_value();
    // Replaces the NoScore that Render has just set, so RenderedMyScore also reports a previewed
    // score, until a Render without a preview.
    if (previews) {
        _renderedMyScore = screen.GetStagedWordScore(_slotData.WordIndex);
    }

    const game::MatchGameState* const state = screen.BoardGameState();
    AddExtraBoosters(!state ? nullptr : IsMine() ? MyPlayer(*state) : OpponentPlayer(*state));
    RenderCells([&](int index) {
        Content cell{.Letter = Utf16Substring(word, index, 1), .IsScored = _isScoreSet};
        if (!cell.Letter.empty()) {
            cell.Points = screen.GetPointsForLetter(cell.Letter, index, round, _slotData.WordIndex).Points;
        }
        // Collectables show only while the row is open to me; once my turn is in, the cell's
        // content carries none.
        if (isOpenToMe) {
            cell.CollectableIcon = _slotData.TryGetCollectableAssetRef(index);
            cell.Collectable = _slotData.TryGetCollectableType(index).value_or(CollectableType::None);
        }
        ApplyModifier(index, cell);
        return cell;
    });

    ShowScores({.Mine = ScoreText(_renderedMyScore),
                .Theirs = ScoreText(_renderedTheirScore),
                .State = _slotData.Modifiers.empty() ? MyScore::State()
                         : _slotData.MyTurn          ? MyScore::Score
                         : previews                  ? MyScore::PlaceScore
                                                     : MyScore::State()});
}

// Each letter staged renders every open row again, and most rows' scores stand as they were.
void GameboardWordSlot::ShowScores(Scores scores) {
    const Scores shown = std::exchange(_shownScores, scores);
    if (scores.Mine != shown.Mine) {
        Set("myScoreText", scores.Mine);
    }
    if (scores.Theirs != shown.Theirs) {
        Set("theirScoreText", scores.Theirs);
    }
    if (scores.State != shown.State) {
        Set("myScoreState", scores.State);
    }
}

// The entered word comes first, then a staged word that fits, then the hints. Cells keep 0 points
// here, and extra boosters are not applied.
void GameboardWordSlot::RenderDailyChallengeSlot() {
    const auto& [enteredWord, hintLetters] = _slotData.DailyChallengeData;
    const std::string& stagedWord = _gameScreenView->StagedWord();
    _isScoreSet = !enteredWord.empty();
    const bool previews = !_isScoreSet && _gameScreenView->CanSubmitWord(_slotData.WordIndex, stagedWord);

    RenderCells([&](int index) {
        Content cell{.IsScored = _isScoreSet, .Modifier = _slotData.Modifiers[index]};
        if (_isScoreSet || previews) {
            cell.Letter = Utf16Substring(_isScoreSet ? enteredWord : stagedWord, index, 1);
        } else if (const auto hint = hintLetters.find(index); hint != hintLetters.end()) {
            cell.Letter = hint->second;
        } else if (!hintLetters.empty()) {
            // A space is not an empty letter, so a cell without a hint in a hinted row is drawn
            // with the preview status and not as empty.
            cell.Letter = " ";
        }
        return cell;
    });
    // Passing back the texts already shown makes ShowScores touch only the state.
    ShowScores({.Mine = _shownScores.Mine,
                .Theirs = _shownScores.Theirs,
                .State = _isScoreSet ? MyScore::ChallengeScored
                         : previews  ? MyScore::ChallengePlaceScore
                                     : MyScore::State()});
}

void GameboardWordSlot::RenderCells(const std::function<Content(int index)>& contentAt) {
    for (int index = 0; index < Cells.Count(); ++index) {
        // The number of modifiers is the row's length. Cells past it are hidden without calling
        // contentAt, which indexes Modifiers: with 5 modifiers, cell 5 is not asked for.
        const bool exists = index < std::ssize(_slotData.Modifiers);
        if (exists) {
            Cells[index]->Render(contentAt(index));
        }
        Cells[index]->SetActive(exists);
    }
}

void GameboardWordSlot::AddExtraBoosters(const game::MatchGamePlayer* player) {
    // Cleared even without a player, so boosters from an earlier render cannot linger. This must
    // run before RenderCells, because ApplyModifier reads the list.
    _extraBoosterModifiers.clear();
    if (player) {
        std::ranges::copy_if(player->extra_booster_data().boosters(), std::back_inserter(_extraBoosterModifiers),
                             [this](const auto& booster) { return booster.word_slot_index() == _slotData.WordIndex; });
    }
}

// The board's own multiplier wins where a booster lies on it too.
void GameboardWordSlot::ApplyModifier(int letterSlotIndex, Content& cell) const {
    cell.Modifier = _slotData.Modifiers[letterSlotIndex];
    const auto booster =
        std::ranges::find(_extraBoosterModifiers, letterSlotIndex, &game::ExtraBoosterModifierData::letter_slot_index);
    cell.IsExtraBoosterModifier = cell.Modifier == SlotModifier::None && booster != _extraBoosterModifiers.end();
    if (cell.IsExtraBoosterModifier) {
        cell.Modifier = booster->slot_modifier();
    }
}

Task<> GameboardWordSlot::PlayScoredAnimation(bool myScore) {
    return myScore ? PlayMyPlacedScoreAnimation() : PlayTheirPlacedScoreAnimation();
}

Task<> GameboardWordSlot::PlayMyPlacedScoreAnimation() {
    ServiceLocator::Sound->PlayClip("MyPlacedScore");
    return PlayClip(MyPlacedScoreAnimation, MyScoreOverlap);
}

Task<> GameboardWordSlot::PlayTheirPlacedScoreAnimation() {
    ServiceLocator::Sound->PlayClip("TheirPlacedScore");
    return PlayClip(TheirPlacedScoreAnimation, 0);
}

Task<> GameboardWordSlot::PlayWordOverlayAnimation() {
    ServiceLocator::Sound->PlayClip("WordOverlay");
    return PlayClip(WordOverlayAnimation, WordOverlayOverlap);
}

void GameboardWordSlot::OnMyScoreTapped() {
    if (_board->IsInteractable()) {
        _gameScreenView->TrySubmitWord(_slotData.WordIndex, *this);
    }
}

} // namespace glimmer
