#include "ui/game/GameScreenView.h"

#include "base/GameConstants.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "events/ViewEvents.h"
#include "game/DAWGManager.h"
#include "game/rules/MatchTunings.h"

namespace glimmer {
namespace {

constexpr int ShortestWord = 2;

} // namespace

void GameScreenView::OnLetterStageUpdated(bool clear, bool skipWordSlots) {
    _stagedWord.clear();
    if (!clear) {
        ReadStage();
    }
    if (!skipWordSlots) {
        // Only my open rows depend on the staged word.
        for (const ZorbickWordSlotData& slot : _wordSlotData) {
            if (!slot.MyTurn) {
                Board->MyWordSlots[slot.WordIndex]->Render(slot);
            }
        }
    }
    LetterArea->Set("ready", std::ranges::any_of(_wordSlotData, [this](const ZorbickWordSlotData& slot) {
                        return CanSubmitWord(slot.WordIndex, _stagedWord);
                    }));
    const std::string verdict = _letterAreaActive ? StagedWordVerdict() : "";
    LetterArea->SetVerdict(_stagedWord, verdict.empty() ? "" : Loc::alize(verdict));
    RenderTurnButtons();
    HideLetterPointer();
    StagedWordViewEvent::Raise(_stagedWord);
}

void GameScreenView::ReadStage() {
    _stagedLetters.clear();
    std::ranges::copy_if(_gameLetters, std::back_inserter(_stagedLetters),
                         [](const Ref<GameLetter>& tile) { return bool(tile->StageContainer()); });
    std::ranges::sort(_stagedLetters, {}, [](const auto& tile) { return tile->StageContainer()->SiblingIndex(); });
    for (const Ref<GameLetter>& tile : _stagedLetters) {
        _stagedWord += tile->Letter();
    }
}

std::vector<Ref<GameLetter>> GameScreenView::TrayLetters() const {
    std::vector<Ref<GameLetter>> tiles = _gameLetters;
    std::erase_if(tiles, [](const Ref<GameLetter>& tile) { return bool(tile->StageContainer()); });
    return tiles;
}

LetterStageContainer& GameScreenView::GetNextLetterStageContainer() const {
    return **std::ranges::find_if_not(LetterArea->LetterStageContainers, &LetterStageContainer::IsAttachedLetterSet);
}

void GameScreenView::OnGameLetterTapped(GameLetter& letter, bool selectNewTrayContainer) {
    if (letter.StageContainer()) {
        ReturnLetterToTray(letter, selectNewTrayContainer, /*instant=*/false);
    } else {
        LetterStageContainer& place = GetNextLetterStageContainer();
        place.SetAsLastSibling();
        place.AttachAndSetLetter(letter);
        letter.TweenToStage(place);
    }
    ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactLight);
    OnLetterStageUpdated(/*clear=*/false, /*skipWordSlots=*/false);
}

std::vector<Ref<GameObject>> GameScreenView::FreeTrayContainers(const GameLetter* except) const {
    std::vector<Ref<GameObject>> free;
    for (GameObject* place : LetterArea->LetterTrayContainers) {
        const bool isTaken = std::ranges::any_of(_gameLetters, [&](const Ref<GameLetter>& tile) {
            return tile.Get() != except && !tile->StageContainer() && tile->TrayContainer().Get() == place;
        });
        if (place->ActiveInHierarchy() && !isTaken) {
            free.emplace_back(place);
        }
    }
    return free;
}

void GameScreenView::ReturnLetterToTray(GameLetter& letter, bool selectNewTrayContainer, bool instant) {
    letter.DetachFromPotentialLetterStageContainer();
    if (const auto free = FreeTrayContainers(&letter);
        selectNewTrayContainer && !free.empty() && !Contains(free, letter.TrayContainer())) {
        letter.SetTrayContainer(free.front());
    }
    letter.ReturnToTray(instant);
}

void GameScreenView::ReturnAllStagedLettersToTray() {
    for (const Ref<GameLetter>& tile : _gameLetters) {
        if (tile->StageContainer()) {
            ReturnLetterToTray(*tile, /*selectNewTrayContainer=*/true, /*instant=*/true);
        }
    }
    OnLetterStageUpdated(/*clear=*/false, /*skipWordSlots=*/false);
}

void GameScreenView::OnReclaimStagedLetters() {
    for (const Ref<GameLetter>& tile : std::vector(_gameLetters)) {
        if (tile->StageContainer()) {
            OnGameLetterTapped(*tile, /*selectNewTrayContainer=*/true);
        }
    }
}

Ref<GameObject> GameScreenView::GetClosestEmptyTrayContainer(const GameLetter& letter) const {
    const auto free = FreeTrayContainers(&letter);
    const auto closest = std::ranges::min_element(free, {}, [&](const Ref<GameObject>& place) {
        return (place->WorldPosition() - letter.WorldPosition()).SqrMagnitude();
    });
    return closest == free.end() ? nullptr : *closest;
}

std::string GameScreenView::StagedWordVerdict() const {
    const int length = Utf16Length(_stagedWord);
    const bool isTaken = std::ranges::any_of(
        _wordSlotData, [this](const ZorbickWordSlotData& slot) { return CanSubmitWord(slot.WordIndex, _stagedWord); });
    if (length < ShortestWord || isTaken) {
        return {};
    }
    if (IsDailyChallenge() && Contains(DailyChallengeEnteredWords(), _stagedWord)) {
        return "board_verdict_found";
    }
    const bool fitsAnOpenRow = std::ranges::any_of(_wordSlotData, [&](const ZorbickWordSlotData& slot) {
        const auto slotLength = std::ssize(slot.Modifiers);
        return IsDailyChallenge() ? slot.DailyChallengeData.EnteredWord.empty() && length == slotLength
                                  : !slot.MyTurn && length <= slotLength;
    });
    if (!fitsAnOpenRow) {
        return IsDailyChallenge() ? "board_verdict_exact_length" : "board_verdict_too_long";
    }
    return "board_verdict_not_a_word";
}

bool GameScreenView::CanSubmitWord(int slotIndex, const std::string& word) const {
    if (slotIndex >= std::ssize(_wordSlotData) || _wordSlotData[slotIndex].MyTurn) {
        return false;
    }
    const int length = Utf16Length(word);
    const auto slotLength = std::ssize(_wordSlotData[slotIndex].Modifiers);
    if (length < ShortestWord || length > slotLength) {
        return false;
    }
    if (IsDailyChallenge() &&
        (length < slotLength || !_wordSlotData[slotIndex].DailyChallengeData.EnteredWord.empty() ||
         Contains(DailyChallengeEnteredWords(), word))) {
        return false;
    }
    return (!GameConstants::IsReleaseBuild() && !ValidateWords) ||
           ServiceLocator::DawgManager->IsWordValid(Locale(), word);
}

void GameScreenView::TrySubmitWord(int slotIndex, GameboardWordSlot&) {
    if (IsIdle() && _letterAreaActive && CanSubmitWord(slotIndex, _stagedWord)) {
        Run(SubmitWordAsync(slotIndex));
    }
}

int GameScreenView::GetStagedWordScore(int wordSlotIndex) const {
    return GetWordScore(_matchGameState.value(), BoardComponent(), DefaultLettersComponent(), _stagedWord,
                        GetRoundNumber(), wordSlotIndex, /*forPlayer=*/true);
}

LetterScore GameScreenView::GetPointsForLetter(const std::string& letter, int letterIndex, int roundNumber,
                                               int wordSlotIndex) const {
    return glimmer::GetPointsForLetter(BoardGameState(), Locale(), BoardComponent(), DefaultLettersComponent(), letter,
                                       letterIndex, roundNumber, wordSlotIndex, /*forPlayer=*/true);
}

} // namespace glimmer
