/*
 * Drives the Quibbo screen through taps on its keys, while the manager gives access to the state
 * behind it. A board has to be opened before anything is typed, because the keys are looked up on
 * the screen.
 */
#pragma once

#include "base/ServiceLocator.h"
#include "common/Text.h"
#include "game/quibbo/QuibboManager.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/JourneyTest.h"
#include "ui/quibbo/QuibboGameScreen.h"

namespace glimmer::test {

/// Plays Quibbo by its keys. The English easy list holds only "apple".
class QuibboJourney : public JourneyTest {
protected:
    explicit QuibboJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) {
        KeepFeaturesOff();
        AddAsset("QuibboFiles/en-US/easy.txt", "apple\n");
    }

    static QuibboManager& Quibbo() { return *ServiceLocator::QuibboManager; }
    // Reads the easy board, whichever board was opened; its word state must exist by then.
    static const game::QuibboBoardWordState& Word() { return *Quibbo().TryGetBoardWordState(Quibbo().EasyBoardEtid()); }

    static void OpenBoard(int boardEtid = Quibbo().EasyBoardEtid(), bool isQuest = false) {
        Await(Quibbo().BeginQuibboGame(boardEtid, "lobby", isQuest));
        RunFor(1s);
    }
    static void Type(std::string_view letters) {
        for (const std::string& letter : SplitLetters(letters)) {
            // The keyboard as a whole takes the touch.
            TapAt(WaitFor("QuibboGameScreen/key_" + letter).WorldPosition());
        }
    }
    static void Guess(std::string_view letters) {
        Type(letters);
        TapOn("enterKey");
        // Lets the game run on before the next tap, so six guesses in a row take at least 7.2
        // seconds of running.
        RunFor(1.2s);
    }
    static void UseUpGuesses() {
        // None of these is "apple", so no guess solves the easy board.
        for (const char* guess : {"crane", "paper", "moist", "lucky", "ample", "apply"}) {
            Guess(guess);
        }
    }
};

} // namespace glimmer::test
