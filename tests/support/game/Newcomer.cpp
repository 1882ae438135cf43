#include "support/game/Newcomer.h"

#include "base/localization/Loc.h"
#include "base/localization/LocalizationSheet.h"
#include "common/Text.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/GameScreen.h"
#include "ui/game/board/GameLetter.h"
#include "ui/prizewheel/PrizeWheelDialog.h"
#include "ui/tutorial/TutorialOverlay.h"

#include <array>
#include <regex>

namespace glimmer::test {
namespace {

using Act = std::function<void()>;

/// Whether the act that `TakeNextStep` is about to take plays a word.
bool PlaysAWord = false;

/// Longer than any pause before a lesson, so that the player does not run ahead of the screen.
constexpr auto Glance = 1.5s;
constexpr int MostGlances = 60;

/// The one button that leads on from each thing that may come up. A purchase that was not meant, as that of an
/// offer whose Continue buys, is cancelled.
constexpr const char* Acknowledgements[] = {"continueButton",
                                            "okButton",
                                            "collectButton",
                                            "openButton",
                                            "ftueButton",
                                            "tileContinueButton",
                                            "tapToContinueButton",
                                            "StorePurchaseSheet/cancelButton",
                                            "IAPCelebrationDialog/clickCatch",
                                            "WinStreakLadderDialog/claimButton",
                                            "RewardedProgressiveLtvRewardDialog/claimButton",
                                            "RewardedProgressiveLtvRewardDialog/doneButton",
                                            "MatchEndOverlay/leaguesContinueButton",
                                            "HomeTabContent/newGameButton",
                                            "PetsHomeTabContent/newGameButton"};

/// What the player looks for on the screen: the acknowledgements first, in their order.
constexpr std::size_t TempleLesson = std::size(Acknowledgements);
constexpr std::size_t RollButton = TempleLesson + 1;
constexpr std::size_t PlaceScoreButtons = RollButton + 1;
const std::array<std::string_view, PlaceScoreButtons + 1> Sought = [] {
    std::array<std::string_view, PlaceScoreButtons + 1> sought{};
    std::ranges::copy(Acknowledgements, sought.begin());
    sought[TempleLesson] = "TempleScreenView/tutorialContainer";
    sought[RollButton] = "GameScreenView/swapButton";
    sought[PlaceScoreButtons] = "placeScoreButton";
    return sought;
}();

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
    // The player looks at the whole screen once for all that it might answer, the game's tree being large.
    const std::vector<std::vector<Ref<GameObject>>> seen = FindEach(Sought);
    const auto lastSeen = [&](std::size_t sought) { return seen[sought].empty() ? nullptr : seen[sought].back(); };
    // The temple's first lesson points its own hand at the one tile that it lifts above its scrim.
    if (const Ref<GameObject> lesson = lastSeen(TempleLesson); lesson && lesson->ActiveInHierarchy()) {
        for (const Ref<GameObject>& tile : FindAll("button", *lesson)) {
            if (CanTouch(*tile)) {
                return [tile] { TapOn(*tile); };
            }
        }
    }
    for (std::size_t name = 0; name < std::size(Acknowledgements); ++name) {
        for (const Ref<GameObject>& button : seen[name]) {
            // An offer's buy button, which reads its price, is no acknowledgement.
            if (CanTouch(*button) && VisibleText(*button).find('$') == std::string::npos) {
                return [button] { TapOn(*button); };
            }
        }
    }
    const Ref<GameScreenView> screen = GameScreenView::Active();
    // A round that opens with the dice is rolled first: its tray is empty until then.
    if (const Ref<GameObject> roll = lastSeen(RollButton);
        screen && screen->IsIdle() && !screen->GameLetters().empty() &&
        !screen->GameLetters().front()->ActiveInHierarchy() && roll && CanTouch(*roll)) {
        return [roll] { TapOn(*roll); };
    }
    if (!screen || !screen->IsLetterAreaActive() || !screen->IsIdle() || !CanTouch(*screen->GameLetters().front())) {
        return nullptr;
    }
    PlaysAWord = true;
    if (!screen->StagedWord().empty()) {
        // A word that was asked for goes where a green score shows.
        for (const Ref<GameObject>& place : seen[PlaceScoreButtons]) {
            if (CanTouch(*place)) {
                return [place] { TapOn(*place); };
            }
        }
    } else if (const std::optional<std::string> word = AskedWord(*screen)) {
        return [word = *word] { StageWord(word); };
    }
    return PlayTurnByTaps;
}

Act FindNextStep() {
    PlaysAWord = false;
    return FindNextAct();
}

} // namespace

bool NextStepPlaysAWord() {
    return PlaysAWord;
}

void TakeNextStep(const std::function<bool()>& beforeActing) {
    for (int glance = 0; glance < MostGlances; ++glance) {
        const bool wasReady = FindNextStep() != nullptr;
        RunFor(Glance);
        if (const Act act = wasReady ? FindNextStep() : nullptr) {
            if (beforeActing()) {
                act();
            }
            return;
        }
    }
    throw std::runtime_error("The player is stuck. The screen reads:\n" + VisibleText());
}

namespace {

bool IsInADuel() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->CurrentMatch() && !screen->IsSolo() && !screen->CurrentMatch()->IsComplete();
}

bool IsTouchable(std::string_view path) {
    return IsShowing(path) && CanTouch(WaitFor(path));
}

/// The close button of what leads on only by being closed, as a player who wants to play on taps it.
Ref<GameObject> CloseButton() {
    for (const Ref<GameObject>& button : FindAll("closeButton")) {
        if (CanTouch(*button)) {
            return button;
        }
    }
    return nullptr;
}

/// Where no next step shows, the way on from where the player stands. Answers whether there was one.
bool TakeTheWayOn(const std::function<void()>& beforeTapping) {
    const auto tap = [&](GameObject& button) {
        beforeTapping();
        TapOn(button);
    };
    if (const Ref<TutorialGesture> hand = FindView<TutorialGesture>()) {
        // A lesson that began while a word was being spelt.
        beforeTapping();
        TapAt(hand->WorldPosition());
    } else if (FindView<PrizeWheelDialog>() && IsTouchable("ConfirmDialog/confirmButton")) {
        tap(WaitFor("ConfirmDialog/confirmButton")); // the wheel that the player closed is left unspun
    } else if (IsTheAdsStandIn()) {
        tap(WaitFor("ConfirmDialog/confirmButton")); // the ad plays to its end
    } else if (const Ref<GameObject> close = CloseButton()) {
        tap(*close);
    } else if (const Ref<GameScreenView> screen = GameScreenView::Active();
               screen && !screen->StagedWord().empty() && IsTouchable("GameScreenView/shuffleButton")) {
        TapOn("GameScreenView/shuffleButton"); // the tiles go back to the tray
    } else if (IsTouchable("WinStreakLadderDialog/startFromZeroButton")) {
        tap(WaitFor("WinStreakLadderDialog/startFromZeroButton")); // a lost streak is not bought back
    } else if (IsTouchable("MatchEndOverlay/homeButton")) {
        tap(WaitFor("MatchEndOverlay/homeButton"));
    } else if (IsTouchable("TempleScreenView/backButton")) {
        tap(WaitFor("TempleScreenView/backButton")); // the lesson done, home to play
    } else if (IsTouchable("tabButtonContainer/homeTabButton")) {
        tap(WaitFor("tabButtonContainer/homeTabButton")); // from another tab, home to play
    } else if (IsInADuel() && IsTouchable("GameScreenView/turnButtons/row/swapButton")) {
        tap(WaitFor("GameScreenView/turnButtons/row/swapButton")); // no word in sight: new tiles
    } else {
        return false;
    }
    return true;
}

} // namespace

bool IsTheAdsStandIn() {
    return IsShowing("ConfirmDialog") &&
           VisibleText(WaitFor("ConfirmDialog"))
                   .find(Loc::alize(LocalizationSheet::System, "simulated_interstitial_body")) != std::string::npos;
}

/// The ways on that may follow one another before the player counts as stuck: a turned-down prize wheel after a won
/// game's asks whether to leave it and then offers the wheel for sale, four closes in a row.
constexpr int MostWaysOnInARow = 6;

void PlayOnUntil(const std::function<bool()>& until, const std::function<void()>& beforeTapping, int mostSteps) {
    int misses = 0;
    for (int steps = 0; !until(); ++steps) {
        if (steps >= mostSteps) {
            throw std::runtime_error("Still playing after " + std::to_string(steps) + " steps. The screen reads:\n" +
                                     VisibleText());
        }
        try {
            TakeNextStep([&] {
                if (!NextStepPlaysAWord()) {
                    beforeTapping();
                }
                return true;
            });
            misses = 0;
        } catch (const std::exception&) {
            TakeTheWayOn(beforeTapping);
            if (++misses > MostWaysOnInARow) {
                throw;
            }
            RunFor(1s);
        }
    }
}

} // namespace glimmer::test
