#include "support/game/Newcomer.h"

#include "common/Text.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/GameScreen.h"
#include "ui/game/board/GameLetter.h"
#include "ui/tutorial/TutorialOverlay.h"

#include <regex>

namespace glimmer::test {
namespace {

using Act = std::function<void()>;

/// Longer than any pause before a lesson, so that the player does not run ahead of the screen.
constexpr auto Glance = 1.5s;
constexpr int MostGlances = 60;

/// The one button that leads on from each thing that may come up.
constexpr const char* Acknowledgements[] = {
    "continueButton", "okButton",           "collectButton",       "openButton",
    "ftueButton",     "tileContinueButton", "tapToContinueButton", "HomeTabContent/newGameButton"};

/// The word that the tutorial names in capitals, as in "Can you find GLOW?", when the tray holds its letters.
std::optional<std::string> AskedWord(const GameScreenView& screen) {
    const Ref<TutorialOverlay> overlay = FindView<TutorialOverlay>();
    const std::string text = overlay ? VisibleText(*overlay) : "";
    static const std::regex Capitals("\\b[A-Z]{3,}\\b");
    std::smatch named;
    if (!std::regex_search(text, named, Capitals)) {
        return std::nullopt;
    }
    std::vector<std::string> tray;
    for (const Ref<GameLetter>& tile : screen.GameLetters()) {
        tray.push_back(tile->StageContainer() ? "" : tile->Letter());
    }
    const std::string word = ToLower(named.str());
    for (const std::string& letter : SplitLetters(word)) {
        const auto found = std::ranges::find(tray, letter);
        if (found == tray.end()) {
            return std::nullopt;
        }
        found->clear();
    }
    return word;
}

Act FindNextAct() {
    if (const Ref<TutorialGesture> hand = FindView<TutorialGesture>()) {
        return [hand] { TapAt(hand->WorldPosition()); };
    }
    for (const char* name : Acknowledgements) {
        for (const Ref<GameObject>& button : FindAll(name)) {
            if (CanTouch(*button)) {
                return [button] { TapOn(*button); };
            }
        }
    }
    const Ref<GameScreenView> screen = GameScreenView::Active();
    // A round that opens with the dice is rolled first: its tray is empty until then.
    if (const Ref<GameObject> roll = Find("GameScreenView/swapButton");
        screen && screen->IsIdle() && !screen->GameLetters().empty() &&
        !screen->GameLetters().front()->ActiveInHierarchy() && roll && CanTouch(*roll)) {
        return [roll] { TapOn(*roll); };
    }
    if (!screen || !screen->IsLetterAreaActive() || !screen->IsIdle() || !CanTouch(*screen->GameLetters().front())) {
        return nullptr;
    }
    if (!screen->StagedWord().empty()) {
        // A word that was asked for goes where a green score shows.
        for (const Ref<GameObject>& place : FindAll("placeScoreButton")) {
            if (CanTouch(*place)) {
                return [place] { TapOn(*place); };
            }
        }
    } else if (const std::optional<std::string> word = AskedWord(*screen)) {
        return [word = *word] { StageWord(word); };
    }
    return PlayTurnByTaps;
}

} // namespace

void TakeNextStep(const std::function<bool()>& beforeActing) {
    for (int glance = 0; glance < MostGlances; ++glance) {
        const bool wasReady = FindNextAct() != nullptr;
        RunFor(Glance);
        if (const Act act = wasReady ? FindNextAct() : nullptr) {
            if (beforeActing()) {
                act();
            }
            return;
        }
    }
    throw std::runtime_error("The player is stuck. The screen reads:\n" + VisibleText());
}

} // namespace glimmer::test
