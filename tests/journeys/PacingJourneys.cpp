#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "ui/game/GameScreenView.h"
#include "ui/tutorial/TutorialOverlay.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <iostream>
#include <map>
#include <regex>

namespace glimmer::test {
namespace {

constexpr int Games = 30;
/// A dialog that opens this soon after the player's tap is that tap's answer or next step.
constexpr double AnswerSeconds = 0.3;

/// What pays or celebrates what the player earned.
bool IsEarned(const std::string& popup) {
    static const std::regex Earned("Chest|Reward|Celebrat|LevelUp|Claim|Collect|Complete|Unlock", std::regex::icase);
    return std::regex_search(popup, Earned);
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

bool IsInADuelsTurns() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->CurrentMatch() && !screen->IsSolo() && !screen->CurrentMatch()->IsComplete();
}

} // namespace

/// A newcomer in the deployment as it ships: every feature it turns on, and the planner free to interrupt.
class PacingJourney : public JourneyTest {
protected:
    PacingJourney() {
        PlayAsNewcomer();
        AllowInterstitials();
    }

    struct Watcher : Object {};
    Watcher _watcher;
};

// Off until the newcomer's steps follow the temple's first lesson, which they meet after three games; up to there it
// counts two wheels after each won game, one after the first solo game, and the ticket offer between the first duel's
// turns.
TEST_F(PacingJourney, DISABLED_ThirtyGamesOpenAtMostOnePromptOnEachReturnAndNoneBetweenTurnsOrInTheFirstTwo) {
    Start();
    const auto gamesPlayed = [] { return GameState::Player ? Record().player_stats().games_played() : 0; };
    double lastTap = -1e9;
    std::map<int, std::vector<std::string>> onReturn; // by the games played before it
    std::vector<std::string> betweenTurns;
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(
        &_watcher, [&](const game::PopupOpenedViewEvent& opened) {
            const std::string& name = opened.popup_name();
            if (Clock::Realtime() - lastTap < AnswerSeconds || IsEarned(name)) {
                return;
            }
            if (IsInADuelsTurns()) {
                betweenTurns.push_back(fmt::format("game {}: {}", gamesPlayed() + 1, name));
            } else {
                onReturn[gamesPlayed()].push_back(name);
            }
        });

    const auto figures = [&] {
        std::string text;
        for (const auto& [played, names] : onReturn) {
            text += fmt::format("after game {}: {} ({})\n", played, names.size(), fmt::join(names, ", "));
        }
        for (const std::string& turn : betweenTurns) {
            text += "between turns of " + turn + "\n";
        }
        return text;
    };
    int misses = 0;
    for (int steps = 0; gamesPlayed() < Games; ++steps) {
        ASSERT_LT(steps, Games * 200) << VisibleText();
        try {
            TakeNextStep([&] {
                lastTap = Clock::Realtime();
                return true;
            });
            misses = 0;
        } catch (const std::exception& error) {
            // A lesson that began while a word was being spelt, or what leads on only by being closed.
            if (const Ref<TutorialGesture> hand = FindView<TutorialGesture>()) {
                lastTap = Clock::Realtime();
                TapAt(hand->WorldPosition());
            } else if (const Ref<GameObject> close = CloseButton()) {
                lastTap = Clock::Realtime();
                TapOn(*close);
            } else if (const Ref<GameScreenView> screen = GameScreenView::Active();
                       screen && !screen->StagedWord().empty() && CanTouch(WaitFor("GameScreenView/shuffleButton"))) {
                TapOn("GameScreenView/shuffleButton"); // the tiles go back to the tray
            } else if (IsShowing("MatchEndOverlay/homeButton") && CanTouch(WaitFor("MatchEndOverlay/homeButton"))) {
                TapOn("MatchEndOverlay/homeButton"); // back to the lobby, which asks for nothing
            } else if (IsShowing("tabButtonContainer/homeTabButton") &&
                       CanTouch(WaitFor("tabButtonContainer/homeTabButton"))) {
                TapOn("tabButtonContainer/homeTabButton"); // from another tab, home to play
            } else if (IsInADuelsTurns() && IsShowing("GameScreenView/turnButtons/row/swapButton") &&
                       CanTouch(WaitFor("GameScreenView/turnButtons/row/swapButton"))) {
                lastTap = Clock::Realtime();
                TapOn("GameScreenView/turnButtons/row/swapButton"); // no word in sight: new tiles
            }
            if (++misses > 3) {
                FAIL() << "after " << gamesPlayed() << " games: " << error.what() << "\nOpened by themselves:\n"
                       << figures();
            }
            RunFor(1s);
        }
    }

    // By then the newcomer has met every feature that the deployment turns on, by playing.
    for (const int feature :
         {KnownETs::FeatureRaceMode, KnownETs::FeatureTemple, KnownETs::FeaturePickPrize, KnownETs::FeatureDecoration,
          KnownETs::FeaturePiggyBank, KnownETs::FeatureRewardedApp, KnownETs::FeatureSkipIts,
          KnownETs::PrizeWheelGameWon, KnownETs::DailyBonusRvLadder, KnownETs::FeatureFreecash,
          KnownETs::FeatureReplayTurn, KnownETs::FeatureTurnReward, KnownETs::FeatureExtraLetterPowerup}) {
        EXPECT_TRUE(Feature::IsUnlocked(feature)) << feature;
    }

    std::cout << "Opened by themselves:\n" << figures();
    EXPECT_THAT(betweenTurns, testing::IsEmpty());
    for (const auto& [played, names] : onReturn) {
        EXPECT_LE(names.size(), 1U) << "after game " << played << "\n" << figures();
        if (played < 2) {
            EXPECT_THAT(names, testing::IsEmpty()) << "after game " << played;
        }
    }
}

} // namespace glimmer::test
