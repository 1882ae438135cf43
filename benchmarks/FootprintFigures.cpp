#include "Figure.h"
#include "OpenGame.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "platform/AnalyticsSdks.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/GameDriver.h"
#include "support/game/GameScreen.h"
#include "support/game/Newcomer.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

// What the game costs a device: its processor at rest, and its memory.

namespace glimmer::bench {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// Long enough for the lobby's entrance animations to have ended.
constexpr Seconds Settling = 3s;
/// Long enough to hold several turns of the carousel and of the pet, whose phases would otherwise sway the figure.
constexpr Seconds Watching = 30s;
/// Caches and pools have grown by then; the match list fills the rest of its fifty finished matches later, and counts
/// as growth. The player has every feature open from the start, so that what the readings tell apart is what the duels
/// left behind, and not a screen that a feature opened between them shows (a newcomer's league opens after the 25th
/// finished game, and its board then stays at rest on the match end).
constexpr int FirstWatchedDuel = 20;
constexpr int LastDuel = 200;
/// As many as a newcomer plays in about an hour.
constexpr int NewcomersGames = 17;
constexpr int MostNewcomerSteps = NewcomersGames * 200;

double Seconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

/// Of every thread, the hosted backend's included.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long residentPages = 0;
    if (!(statm >> pages >> residentPages)) {
        throw std::runtime_error("/proc/self/statm cannot be read");
    }
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// At rest on the finished match's screen, where each duel leaves the game once its rewards and offers are answered:
/// the middle of five readings a second apart, so that a burst of work under way at one moment, such as an answer
/// being read or a row being built, does not count as growth.
double RestingResidentMegabytes() {
    constexpr int Readings = 5;
    std::array<double, Readings> readings{};
    for (double& reading : readings) {
        test::RunFor(1s);
        reading = ResidentMegabytes();
    }
    std::ranges::nth_element(readings, readings.begin() + Readings / 2);
    return readings[Readings / 2];
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // in kilobytes
}

/// Runs frames at the real loop's pace, resting as it does, and between them sleeps until something arrives.
void RunInRealTime(std::chrono::duration<double> length) {
    const auto end = SteadyClock::now() + length;
    for (int slots = 1; SteadyClock::now() < end;) {
        const auto frameBegan = SteadyClock::now();
        Clock::Advance(test::FrameLength.count() * slots);
        Engine::RunFrame();
        slots = Engine::SlotsToNextFrame();
        const auto frameEnd = frameBegan + test::FrameLength * slots;
        for (auto now = SteadyClock::now(); now < frameEnd; now = SteadyClock::now()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(frameEnd - now);
            Engine::PumpEvents(static_cast<int>(std::max<std::int64_t>(left.count(), 1)));
        }
    }
}

/// Through the rewards, level-ups, ladders and offers that follow a match, answering each as its back key does.
void SettleAfterMatch() {
    constexpr int MostSteps = 12;
    for (int step = 0; step < MostSteps; ++step) {
        if (ServiceLocator::UI->TopDialog()) {
            test::PressBack();
        } else if (const Ref<GameObject> collect = test::Find("MatchEndOverlay/collectButton");
                   collect && test::CanTouch(*collect)) {
            test::TapOn(*collect);
        }
        test::RunFor(1s);
    }
}

/// What only the harness keeps: the sandbox's record of the log, which the game itself writes to a file, and the
/// events that the analytics libraries' stand-ins record for tests to read, which the libraries send off a device.
void ForgetHarnessRecords(test::Sandbox& sandbox) {
    sandbox.ForgetEntries();
    StandIn<DesktopProductAnalytics>().Events.clear();
    StandIn<DesktopMobileAnalytics>().Events.clear();
}

/// What opens by itself on the way is answered with the back key, as by a player who came to play.
void AnswerPrompts() {
    constexpr int MostPrompts = 6;
    for (int prompt = 0; prompt < MostPrompts && ServiceLocator::UI->TopDialog(); ++prompt) {
        test::PressBack();
        test::RunFor(1s);
    }
}

bool IsMyTurnOpen() {
    const Ref<GameScreenView> screen = GameScreenView::Active();
    return screen && screen->IsLetterAreaActive() && screen->IsIdle();
}

void PlayOneDuel() {
    struct Watcher : Object {};
    Watcher watcher;
    bool hasTurnStarted = false;
    ServiceLocator::ViewEvents->Subscribe<game::PlayerTurnStartedViewEvent>(
        &watcher, [&](const game::PlayerTurnStartedViewEvent&) { hasTurnStarted = true; });
    test::SkipFirstTimeMatches();
    test::ShowDuel(test::StartBotDuel());
    // The partner's offer follows the opening of every match, and the hard bot's offer comes a moment into the first
    // turn, while its dice may be rolled already: the turn has started once both are answered.
    constexpr int MostWaits = 120;
    for (int wait = 0; !hasTurnStarted || !IsMyTurnOpen(); ++wait) {
        if (wait == MostWaits) {
            throw std::runtime_error("The duel did not open:\n" + test::VisibleText());
        }
        AnswerPrompts();
        test::RunFor(0.5s);
    }
    test::PlayDuelByTaps();
    SettleAfterMatch();
}

/// In the lobby, with the feature bar, the offers and the events running. Of the game alone: its backend, whose
/// schedules and bots keep the world going, runs in another process, as the real one does.
double LobbyIdlePercent() {
    const OpenGame game(OpenGame::BackendPlace::OwnProcess);
    RunInRealTime(Settling);
    const double before = ProcessorSeconds();
    const auto start = SteadyClock::now();
    RunInRealTime(Watching);
    const std::chrono::duration<double> elapsed = SteadyClock::now() - start;
    return 100.0 * (ProcessorSeconds() - before) / elapsed.count();
}

/// Through the lobby and a duel, with every feature open.
double PeakThroughADuel() {
    const OpenGame game;
    RunInRealTime(1s);
    PlayOneDuel();
    RunInRealTime(1s);
    return PeakResidentMegabytes();
}

/// A newcomer in the deployment as it ships, lessons, prompts and interstitials among it, through an hour's games and
/// back to the lobby, where the figure is read at rest: what the games left that no screen shows counts.
double NewcomersHourMegabytes() {
    test::Sandbox sandbox;
    test::GameDriver game(sandbox, {}, test::GameDriver::BackendPlace::OwnProcess);
    game.PlayAsNewcomer();
    game.AllowInterstitials();
    game.Start();
    const auto gamesPlayed = [] {
        return GameState::Player ? GameState::Player->Record().player_stats().games_played() : 0;
    };
    const auto restsInTheLobby = [] { return !ServiceLocator::UI->TopDialog() && LobbyScreenView::Active(); };
    test::PlayOnUntil([&] { return gamesPlayed() >= NewcomersGames && restsInTheLobby(); },
                      [&] { ForgetHarnessRecords(sandbox); }, MostNewcomerSteps);
    ForgetHarnessRecords(sandbox);
    RunInRealTime(Settling);
    return RestingResidentMegabytes();
}

} // namespace

GLIMMER_DRAWN_FIGURE(idle_cpu_percent) {
    return LobbyIdlePercent();
}

/// The same in a real window, with the processor drawing what Qt Quick draws through OpenGL there.
GLIMMER_WINDOW_FIGURE(window_idle_cpu_percent) {
    return LobbyIdlePercent();
}

GLIMMER_DRAWN_FIGURE(peak_rss_mb) {
    return PeakThroughADuel();
}

/// The same in a real window, where the OpenGL driver that draws on the processor, its shader compiler among it, the
/// window's buffers and the textures of what is on screen come on top.
GLIMMER_WINDOW_FIGURE(window_peak_rss_mb) {
    return PeakThroughADuel();
}

/// Of the game alone: its backend runs in another process, as the real one does, where its caches fill apart.
GLIMMER_FIGURE(rss_growth_percent) {
    OpenGame game(OpenGame::BackendPlace::OwnProcess);
    double watchedFrom = 0;
    for (int duel = 1; duel <= LastDuel; ++duel) {
        PlayOneDuel();
        ForgetHarnessRecords(game.Sandbox);
        if (duel == FirstWatchedDuel) {
            watchedFrom = RestingResidentMegabytes();
        }
    }
    return 100.0 * (RestingResidentMegabytes() - watchedFrom) / watchedFrom;
}

GLIMMER_FIGURE(newcomer_hour_rss_mb) {
    return NewcomersHourMegabytes();
}

/// The same in a real window, as a player meets it.
GLIMMER_WINDOW_FIGURE(window_newcomer_hour_rss_mb) {
    return NewcomersHourMegabytes();
}

} // namespace glimmer::bench
