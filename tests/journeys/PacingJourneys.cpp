#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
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

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <iostream>
#include <map>
#include <set>

namespace glimmer::test {
namespace {

constexpr int Games = 30;
/// A dialog that opens this soon after the player tapped a button (not after a word) is that tap's answer or its next
/// step.
constexpr double AnswerSeconds = 0.3;
constexpr const char* TempleOnTheWayHome = "TempleScreenView (on the way home)";
/// The desktop's stand-in for an interstitial ad asks whether the ad played to its end.
constexpr const char* InterstitialAd = "interstitial ad (stand-in)";
/// After a won duel the ladder climbs a rung and pays the rung's reward: the win's own celebration. After a lost one
/// it offers to buy the streak back.
constexpr const char* LadderAfterAWin = "WinStreakLadderDialog (after a win)";

/// What pays or celebrates what the player earned.
bool IsEarned(const std::string& popup) {
    static const std::set<std::string, std::less<>> Earned{"ChestOverlayDialog",
                                                           "ChestOpenedDialog",
                                                           "DailyBonusChestOverlayDialog",
                                                           "EventChestOverlayDialog",
                                                           "SubscriberChestOverlayDialog",
                                                           "TurnProgressChestOverlay",
                                                           "IAPCelebrationDialog",
                                                           "SingleRewardCelebrationDialog",
                                                           "LevelUpDialog",
                                                           "EventRewardsDialog",
                                                           "LeagueRewardsDialog",
                                                           "TeamEventRewardDialog",
                                                           "FtueRewardDialog",
                                                           "DecorationCompletedDialog",
                                                           "DuelJourneyBossDefeatedDialog",
                                                           "RewardedAppOfferCelebrateDialog",
                                                           "RewardedProgressiveLtvNotificationDialog",
                                                           "RewardedProgressiveLtvRewardDialog",
                                                           "QuibboCelebrationOverlay",
                                                           "AchievementsNotificationDialog"};
    return Earned.contains(popup);
}

/// What answers the player's own act: the offer to replay a turn is asked before the word that the player placed
/// goes into a slot that it does not fill.
bool AnswersThePlayer(const std::string& popup) {
    return popup == "ReplayTurnDialog";
}

/// The one-time helps of the two teaching games, which explain the board as the lesson reaches it.
bool IsALesson(const std::string& popup) {
    return popup == "TileDragHelpDialog" || popup == "BonusTilesHelpDialog";
}

/// What the end of a game opens by itself, each at most once a return: the finished game's wheel (after every duel
/// and after the first solo game, at most twelve times in all in its main form), the win streak's ladder, the won
/// game's wheel, the offer to keep a lost streak, and the temple on the way home (at most once a day).
bool IsOfTheGamesEnd(const std::string& opening) {
    return opening == "GameFinishedPrizeWheelDialog" || opening == "WinStreakLadderDialog" ||
           opening == LadderAfterAWin || opening == "GameWonPrizeWheel" || opening == "KeepStreakDialog" ||
           opening == TempleOnTheWayHome;
}

/// What a duel opens with, before its first turn: the partner's offer, and the offer before a hard bot's duel.
bool IsOfADuelsStart(const std::string& popup) {
    return popup == "FreecashSignUpDialog" || popup == "HardBotOfferDialog";
}

/// What the planner may open between two turns: the dialogs of the entries of its after-turn list.
bool IsOfTheAfterTurnList(const std::string& popup) {
    static const std::set<std::string, std::less<>> AfterTurn{"RateAppSoftPromptDialog",
                                                              "PrizeWheelDialog",
                                                              "AdInterruptDialog",
                                                              "VipAdInterstitialDialog",
                                                              "LTOPromptDialog",
                                                              "HolidayLTODialog",
                                                              "MultiOfferLTODialog",
                                                              "SkipItsOfferDialog",
                                                              "SubscriptionSignupMultiDialog",
                                                              "SubscriptionSignupSlimDialog",
                                                              "StarterBundlePromptDialog",
                                                              "LowGemsDialog",
                                                              "LowGemsRvDialog",
                                                              "PerfectDealBundleDialog",
                                                              "DuelJourneyReminderDialog",
                                                              InterstitialAd};
    return AfterTurn.contains(popup);
}

bool IsInADuel() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->CurrentMatch() && !screen->IsSolo() && !screen->CurrentMatch()->IsComplete();
}

/// What opened by itself, and where: on the return to the lobby after a number of games, at the start of a duel, or
/// between its turns.
struct Openings {
    std::map<int, std::vector<std::string>> OnReturn; // by the games played before it
    std::map<int, std::vector<std::string>> AtStart;  // by the game, from 1
    std::map<int, std::vector<std::string>> BetweenTurns;

    std::string Figures() const {
        std::string text;
        const auto list = [&](std::string_view where, const std::map<int, std::vector<std::string>>& openings) {
            for (const auto& [game, names] : openings) {
                text += fmt::format("{} {}: {} ({})\n", where, game, names.size(), fmt::join(names, ", "));
            }
        };
        list("after game", OnReturn);
        list("at the start of game", AtStart);
        list("between turns of game", BetweenTurns);
        return text;
    }

    /// How many returns opened how many things that the player neither asked for nor earned.
    std::map<std::size_t, int> UnaskedOnReturn() const {
        std::map<std::size_t, int> returns;
        for (const auto& [played, names] : OnReturn) {
            ++returns[static_cast<std::size_t>(
                std::ranges::count_if(names, [](const std::string& name) { return name != LadderAfterAWin; }))];
        }
        return returns;
    }
};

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

TEST_F(PacingJourney, ThirtyGamesOpenAtMostOnePromptOnEachReturnAndNoneBetweenTurnsOrInTheFirstTwo) {
    Start();
    const auto gamesPlayed = [] { return GameState::Player ? Record().player_stats().games_played() : 0; };
    const auto gamesWon = [] { return GameState::Player ? Record().player_stats().games_won() : 0; };
    double lastTap = -1e9;
    std::map<int, int> winsByGamesPlayed;
    Openings openings;
    std::vector<std::string> lessons;
    const auto opened = [&](std::string name) {
        if (name == "WinStreakLadderDialog" && winsByGamesPlayed.contains(gamesPlayed() - 1) &&
            gamesWon() > winsByGamesPlayed[gamesPlayed() - 1]) {
            name = LadderAfterAWin;
        }
        if (!IsInADuel()) {
            openings.OnReturn[gamesPlayed()].push_back(name);
        } else if (IsOfADuelsStart(name)) {
            openings.AtStart[gamesPlayed() + 1].push_back(name);
        } else {
            openings.BetweenTurns[gamesPlayed() + 1].push_back(name);
        }
    };
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(
        &_watcher, [&](const game::PopupOpenedViewEvent& popup) {
            const std::string name = popup.popup_name() == "ConfirmDialog" && IsTheAdsStandIn()
                                         ? std::string(InterstitialAd)
                                         : popup.popup_name();
            if (IsALesson(name)) {
                lessons.push_back(name);
            } else if (Clock::Realtime() - lastTap >= AnswerSeconds && !IsEarned(name) && !AnswersThePlayer(name)) {
                opened(name);
            }
        });
    // The home button asks for the lobby; the temple that comes instead opens by itself.
    Stats::Counted.Subscribe(&_watcher, [&](StatsAction action, const StatsProperties& properties) {
        if (const auto source = properties.find(StatsProp::source); action == StatsAction::temple_view_ui &&
                                                                    source != properties.end() &&
                                                                    source->second == StatValue("auto")) {
            opened(TempleOnTheWayHome);
        }
    });
    const DateTime began = GameTime::Now();

    try {
        PlayOnUntil([&] { return gamesPlayed() >= Games; },
                    [&] {
                        lastTap = Clock::Realtime();
                        winsByGamesPlayed[gamesPlayed()] = gamesWon();
                    },
                    Games * 200);
    } catch (const std::exception& error) {
        FAIL() << "after " << gamesPlayed() << " games: " << error.what() << "\nOpened by themselves:\n"
               << openings.Figures();
    }

    // By then the newcomer has met every feature that the deployment turns on, by playing.
    for (const int feature :
         {KnownETs::FeatureRaceMode, KnownETs::FeatureTemple, KnownETs::FeaturePickPrize, KnownETs::FeatureDecoration,
          KnownETs::FeaturePiggyBank, KnownETs::FeatureRewardedApp, KnownETs::FeatureSkipIts,
          KnownETs::PrizeWheelGameWon, KnownETs::FeatureFreecash, KnownETs::FeatureReplayTurn,
          KnownETs::FeatureTurnReward, KnownETs::FeatureExtraLetterPowerup}) {
        EXPECT_TRUE(Feature::IsUnlocked(feature)) << feature;
    }

    std::cout << "Opened by themselves:\n"
              << openings.Figures() << fmt::format("lessons: {}\n", fmt::join(lessons, ", "))
              << fmt::format("returns by the number of unasked openings: {}\n", openings.UnaskedOnReturn());
    EXPECT_LE(lessons.size(), 2U) << "each help once";
    int finishedWheels = 0;
    int templesOnTheWay = 0;
    for (const auto& [played, names] : openings.OnReturn) {
        std::vector<std::string> others;
        std::map<std::string, int> ofTheEnd;
        for (const std::string& name : names) {
            if (IsOfTheGamesEnd(name)) {
                ++ofTheEnd[name == LadderAfterAWin ? "WinStreakLadderDialog" : name];
            } else {
                others.push_back(name);
            }
        }
        EXPECT_LE(others.size(), 1U) << "after game " << played << "\n" << openings.Figures();
        for (const auto& [name, times] : ofTheEnd) {
            EXPECT_LE(times, 1) << name << " after game " << played;
        }
        if (played < 2) {
            EXPECT_THAT(others, testing::IsEmpty()) << "after game " << played;
            EXPECT_FALSE(ofTheEnd.contains("GameWonPrizeWheel")) << "after game " << played;
            EXPECT_FALSE(ofTheEnd.contains(TempleOnTheWayHome)) << "after game " << played;
        }
        finishedWheels += ofTheEnd["GameFinishedPrizeWheelDialog"];
        templesOnTheWay += ofTheEnd[TempleOnTheWayHome];
    }
    EXPECT_LE(finishedWheels, 12);
    EXPECT_LE(templesOnTheWay, 1 + static_cast<int>((GameTime::Now() - began).TotalHours() / 24));
    for (const auto& [game, names] : openings.AtStart) {
        EXPECT_GE(game, 3) << openings.Figures();
        EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size())
            << "each once, at the start of game " << game;
    }
    for (const auto& [game, names] : openings.BetweenTurns) {
        EXPECT_GE(game, 3) << openings.Figures();
        EXPECT_THAT(names, testing::Each(testing::Truly(IsOfTheAfterTurnList))) << "game " << game;
    }
}

} // namespace glimmer::test

namespace glimmer::test {

// An introduction comes as soon as the lobby has one to show after the game that opens its feature: before the lobby's
// news, offers and rewards, which wait for it, and only one introduction to a return.
TEST_F(PacingJourney, TheDailyChallengeIsIntroducedBeforeTheLobbysNewsAndOffers) {
    Start();
    const auto gamesPlayed = [] { return GameState::Player ? Record().player_stats().games_played() : 0; };
    const auto introduced = [] {
        return GameState::Player &&
               Record().ftue_unlocking_features_state().new_dialog_seen_count_by_feature_etid().contains(
                   KnownETs::FeatureDailyChallenge);
    };
    std::vector<std::string> meanwhile;
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(
        &_watcher, [&](const game::PopupOpenedViewEvent& popup) {
            const std::string& name = popup.popup_name();
            if (Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) && !introduced() && !IsInADuel() &&
                !IsOfTheGamesEnd(name) && !IsEarned(name)) {
                meanwhile.push_back(name);
            }
        });
    ASSERT_NO_THROW(PlayOnUntil([&] { return introduced() || gamesPlayed() >= 8; }, [] {}, 8 * 200));
    ASSERT_TRUE(introduced()) << "after " << gamesPlayed()
                              << " games; opened meanwhile: " << fmt::format("{}", fmt::join(meanwhile, ", "));
    // Others that the same games opened came first, each on a return of its own.
    const std::set<std::string, std::less<>> introductions{"EventsTutorialDialog", "SkipItIntroDialog",
                                                           "FeatureUnlockedDialog", "QuibboNewFeatureDialog"};
    EXPECT_THAT(meanwhile,
                testing::Each(testing::Truly([&](const std::string& name) { return introductions.contains(name); })));
    EXPECT_LE(gamesPlayed(), 4 + static_cast<int>(meanwhile.size())) << fmt::format("{}", fmt::join(meanwhile, ", "));
}

} // namespace glimmer::test
