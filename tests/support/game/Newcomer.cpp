#include "support/game/Newcomer.h"

#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/GameScreen.h"
#include "ui/tutorial/TutorialOverlay.h"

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
    if (!screen || !screen->IsLetterAreaActive() || !screen->IsIdle() || !CanTouch(*screen->GameLetters().front())) {
        return nullptr;
    }
    if (VisibleText().find("HOP") != std::string::npos) {
        return [] { StageWord("hop"); };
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
