/*
 * Plays matches on the active game screen by tapping and then running frames until the screen has
 * reacted. The loops that play turns are gated by WaitForOpenTurn, which steps time, collects
 * chests and lets a bot answer until a turn opens or the game is over. A turn is then a roll if
 * the dice ask for one, a search for a good word, its letters tapped one by one and the slot's
 * score button, or a skip if no word is found. No tile or screen is remembered between calls, so
 * each helper reads what shows at that moment.
 */
#include "support/game/GameScreen.h"

#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/Text.h"
#include "simulation/Enqueue.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"

namespace glimmer::test {
namespace {

bool IsTurnOpen() {
    return GameScreen().IsLetterAreaActive() && GameScreen().IsIdle();
}

/// Taps whatever leads on from an opened chest.
void GetPastChest() {
    const Ref<GameObject> chest = Find("chestOverlay");
    // At most one button is tapped per call, the first in this order that can be touched. If none
    // can be yet, nothing happens and WaitForOpenTurn tries again on its next round.
    for (const char* name : {"collectButton", "tileContinueButton", "tapToContinueButton", "openButton"}) {
        if (const Ref<GameObject> button = Find(name, *chest); button && CanTouch(*button)) {
            TapOn(*button);
            return;
        }
    }
}

} // namespace

GameScreenView& GameScreen() {
    return *GameScreenView::Active();
}

void ShowDuel(const std::string& matchId) {
    for (const char* help : {"chest_help_seen", "tile_drag_help_seen"}) {
        Await(Enqueue(SetFlagCommand::Create({.FlagName = help, .FlagValue = 1})));
    }
    Await(ServiceLocator::ZorbickGameManager->BeginPlayMatch(matchId, "lobby"));
    // Active() is tested first because GameScreen() dereferences it, and the screen need not be
    // there yet.
    Await(WaitUntil([] { return GameScreenView::Active() && GameScreen().Interactable(); }));
}

std::string ShowNewBotDuel() {
    SkipFirstTimeMatches();
    const std::string matchId = StartBotDuel();
    ShowDuel(matchId);
    WaitForOpenTurn();
    return matchId;
}

bool WaitForOpenTurn() {
    // 400 rounds of 0.25 s allow 100 s of stepping, besides the time that WaitForMyTurn takes,
    // before this throws.
    constexpr int MostRounds = 400;
    for (int round = 0; round < MostRounds; ++round) {
        const MatchPtr match = GameScreen().CurrentMatch();
        if (IsTurnOpen() || IsShowing("matchEnd")) {
            // Asked again because the match's end also leads here, and that must answer false.
            return IsTurnOpen();
        }
        // The prize wheel of a finished game comes before the end of the match shows.
        if (IsShowing("GameFinishedPrizeWheelDialog")) {
            return false;
        }
        if (IsShowing("chestOverlay")) {
            GetPastChest();
        } else if (GameScreen().IsIdle() && match->IsBotMatch && match->IsInProgress() &&
                   !match->IsLocalPlayersTurn()) {
            // Only a bot's turn in a running match is waited for here, once the screen is idle. In
            // other cases the round just lets its quarter second pass.
            WaitForMyTurn(match->UniqueId);
        }
        RunFor(0.25s);
    }
    throw std::runtime_error("No turn opened. The screen reads:\n" + VisibleText());
}

std::string TilesOnScreen() {
    std::vector<std::string> letters;
    for (const Ref<GameLetter>& tile : GameScreen().GameLetters()) {
        letters.push_back(tile->Letter());
    }
    // Sorting makes the result independent of the tray's order: c, a, t reads "act".
    std::ranges::sort(letters);
    return Join(letters, "");
}

std::string SwapButtonLook() {
    const Ref<GameObject> button = Find("GameScreenView/swapButton");
    return button ? button->Get<std::string>("kind") : "";
}

void RollIfAsked() {
    // A missing button has an empty look, which does not start with "roll" either, so nothing is
    // tapped then.
    if (!SwapButtonLook().starts_with("roll")) {
        return;
    }
    TapOn("GameScreenView/swapButton");
    Await(WaitUntil([] {
        const GameScreenView& screen = GameScreen();
        // The tiles exist before they can be played, so the last one must be touchable too. The
        // empty check has to come before back().
        return screen.IsIdle() && !screen.GameLetters().empty() && CanTouch(*screen.GameLetters().back());
    }));
}

GameLetter& TrayTile(const std::string& letter) {
    for (const Ref<GameLetter>& tile : GameScreen().GameLetters()) {
        // A tile with a stage container is already part of the word being spelled. With two tiles
        // of one letter, the second is found once the first is staged.
        if (tile->Letter() == letter && !tile->StageContainer()) {
            return *tile;
        }
    }
    throw std::runtime_error(fmt::format("Of the tiles {} no {} is left in the tray", TilesOnScreen(), letter));
}

namespace {

Ref<GameLetter> FindTrayJoker() {
    for (const Ref<GameLetter>& tile : GameScreen().GameLetters()) {
        if (tile->IsJoker() && !tile->StageContainer()) {
            return tile;
        }
    }
    return {};
}

/// A letter that the tray lacks is spelled with a joker, through its keyboard.
void StageLetter(const std::string& letter) {
    const Ref<GameLetter> joker = FindTrayJoker();
    // With one L and a joker in the tray, the first L of "hello" takes the tile and the second the
    // joker. Without a free joker TrayTile is asked in any case, and throws if the letter is
    // lacking.
    if (!joker || std::ranges::any_of(GameScreen().GameLetters(), [&letter](const Ref<GameLetter>& tile) {
            return tile->Letter() == letter && !tile->StageContainer();
        })) {
        TapOn(TrayTile(letter));
        return;
    }
    TapOn(*joker);
    WaitFor("JokerSelectionOverlay");
    TapOn("JokerSelectionOverlay/" + letter);
}

} // namespace

void StageWord(const std::string& word) {
    for (const std::string& letter : SplitLetters(word)) {
        StageLetter(letter);
    }
}

void PlaceStagedWord(int slotIndex) {
    // The button is looked up inside the one slot's view, so slotIndex must be a valid index into
    // MyWordSlots.
    TapOn(*Find("placeScoreButton", *FindView<GameboardController>()->MyWordSlots[slotIndex]));
    // A word too short for its slot brings the offer of a new rack, which a player who chose the word declines.
    constexpr const char* KeepTheWord = "ReplayTurnDialog/declineButton";
    Await(WaitUntil([&] { return GameScreen().StagedWord().empty() || IsShowing(KeepTheWord); }));
    if (IsShowing(KeepTheWord)) {
        TapOn(KeepTheWord);
        Await(WaitUntil([] { return GameScreen().StagedWord().empty(); }));
    }
}

void SkipTurnByTaps() {
    TapOn("GameScreenView/settingsButton");
    TapOn("GameSettingsOverlay/skipButton");
    TapOn("ConfirmDialog/confirmButton");
    // Waiting for the letter area to close keeps a following WaitForOpenTurn from taking the
    // skipped turn for a new one.
    Await(WaitUntil([] { return !GameScreen().IsLetterAreaActive(); }));
}

void PlayTurnByTaps() {
    RollIfAsked();
    // The search comes after the roll, since the tiles to spell with are there only then.
    if (const std::optional<PlayedWord> move = FindGoodWord(GameScreen().CurrentMatch()->UniqueId)) {
        StageWord(move->Word);
        PlaceStagedWord(move->WordSlotIndex);
    } else {
        SkipTurnByTaps();
    }
}

void ReachTurnBeforeOpponents() {
    // An odd count of turns means that one is still to be played: at 1 it plays, at 2 it stops
    // with the turn left open. WaitForOpenTurn comes first, so a finished match ends the loop
    // before the count is read.
    while (WaitForOpenTurn() && GameScreen().BoardGameState()->turns_size() % 2 == 1) {
        PlayTurnByTaps();
    }
}

void PlayDuelByTaps() {
    while (WaitForOpenTurn()) {
        PlayTurnByTaps();
    }
}

} // namespace glimmer::test
