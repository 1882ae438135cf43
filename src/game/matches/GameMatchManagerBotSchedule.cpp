/*
 * Lines up bots' challenges at the service and turns those that are due into matches. A plan is a
 * row of windows counted in seconds from now, and a window without a challenge gets one at a
 * random time inside it. The regular run first fills the plan within its limits, then activates
 * what is due, and one failure there stops further runs from Update. Parked challenges lie years
 * ahead and are activated by their place in the list instead of by time. Both ways of activating
 * meet in ActivateBotMatch, which starts the match and records it.
 */
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/match/BotCommands.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/bots/BotFrequencyTuning.h"
#include "game/bots/BotQuipManager.h"
#include "game/bots/BotRandom.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/matches/GameMatchManager.h"
#include "services/matches/MatchManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameMatchManager"};

constexpr int32_t Hour = 3600;
// Ten years, or 315,360,000 seconds, which still fits into 32 bits.
constexpr int32_t ParkingDelay = 3650 * 24 * Hour;
// Lies in the past because only a challenge whose time is before now is activated.
constexpr int32_t InstantDelay = -10;

/// The most that running matches and challenges to come may add up to.
constexpr int MaxPlannedMatches = 5;

/// A stretch of the future that should hold a challenge, in seconds from now.
struct Window {
    // From belongs to the window and Until does not, so a challenge at exactly 24 hours counts for
    // the second day alone.
    int32_t From;
    /// A new challenge comes no sooner, which keeps it apart from the one in the window before.
    int32_t EarliestNew;
    int32_t Until;
};

constexpr Window Soon{0, 120, 300};
constexpr Window FourHours{0, Hour, 4 * Hour};
// Overlaps the four hours on purpose of the count: a challenge in two hours fills both windows,
// one in fourteen hours only this one.
constexpr Window FirstDay{0, 13 * Hour, 24 * Hour};
constexpr Window SecondDay{24 * Hour, 25 * Hour, 48 * Hour};
// Covers whatever is still to come, parked challenges included, but not those already overdue,
// whose lead is negative.
constexpr Window Future{0, 0, std::numeric_limits<int32_t>::max()};

constexpr std::array TwoDayPlan{FourHours, FirstDay, SecondDay};
constexpr std::array ThreeDayPlan{Soon,
                                  FourHours,
                                  Window{4 * Hour, 5 * Hour, 12 * Hour},
                                  Window{12 * Hour, 13 * Hour, 24 * Hour},
                                  SecondDay,
                                  Window{48 * Hour, 49 * Hour, 72 * Hour}};

int64_t Now() {
    return ToUnixSeconds(GameTime::Now());
}

int CountIn(const Window& window, const MatchParticipant& me) {
    return static_cast<int>(std::ranges::count_if(me.ScheduledBotMatches, [&](const ScheduledBotMatch& scheduled) {
        // Measured against the present at each call, so a challenge moves from window to window as
        // time passes.
        const int64_t lead = scheduled.FiresOn - Now();
        return lead >= window.From && lead < window.Until;
    }));
}

// An empty window of the first day yields a delay between 13 and 24 hours. The delays come out in
// the plan's order, nearest window first, which the trimming in ScheduleAndActivateBotGames relies
// on.
std::vector<int32_t> DelaysForEmptyWindows(std::span<const Window> plan, const MatchParticipant& me) {
    std::vector<int32_t> delays;
    for (const Window& window : plan) {
        if (CountIn(window, me) == 0) {
            delays.push_back(BotRandom().Next(window.EarliestNew, window.Until));
        }
    }
    return delays;
}

bool HasReachedMatchLimit(const MatchParticipant& me) {
    // Challenges count like matches: 3 active and 2 scheduled reach a limit of 5.
    return std::ssize(me.ActiveMatches) + std::ssize(me.ScheduledBotMatches) >= me.MatchLimit;
}

// Nobody waits for the profiles here. They are wanted later, when a challenge's notification takes
// the bot's name from the cache.
void LoadChallengersProfiles(const MatchParticipant& me) {
    std::vector<int64_t> bots;
    std::ranges::transform(me.ScheduledBotMatches, std::back_inserter(bots), &ScheduledBotMatch::OpponentId);
    WrapErrors(ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(bots)));
}

// A failure to record is logged and goes no further, as the match has already been started by
// then.
void RecordBotMatchCreated() {
    try {
        // Saved at once, as the match that the service has just activated is: a crash before the next save would
        // leave the match without its count.
        WrapErrors(EnqueueAndSave(RecordBotMatchCreatedCommand::Create()));
    } catch (const std::exception& error) {
        Log.Error("Caught exception attempting to record bot match created {}", error.what());
    }
}

} // namespace

Task<int> GameMatchManager::ScheduleAndActivateBotGames() {
    // One run at a time, as the bots' turns: two would activate one scheduled match twice, the second refused.
    if (_isSchedulingBotGames || LevelMatchManager::IsUnlocked() ||
        std::ssize(Service().Me().ScheduledBotMatches) >= BotFrequencyTuning::MaxScheduledBots) {
        co_return 0;
    }
    const ScopeGuard running = HoldFlag(_isSchedulingBotGames);

    // A challenge in the next four hours weighs double.
    const int totalScheduled = CountIn(Future, Service().Me()) + CountIn(FourHours, Service().Me());
    const auto inProgress = std::ssize(MatchesWhere(&Match::IsInProgress));
    std::vector<int32_t> delays = DelaysForEmptyWindows(TwoDayPlan, Service().Me());
    // Gives up the nearest challenge first. With no challenges and 3 running matches the three
    // delays make 0 + 3 + 3 = 6, so the one within four hours goes and two remain. A single
    // challenge in two hours counts as 2 and leaves only the second day empty: with 2 running
    // matches that makes 5, and the delay stays.
    while (!delays.empty() && totalScheduled + inProgress + std::ssize(delays) > MaxPlannedMatches) {
        delays.erase(delays.begin());
    }
    for (const int32_t delay : delays) {
        // Asked again before each request, since the one before may have added to the list.
        if (HasReachedMatchLimit(Service().Me())) {
            break;
        }
        co_await Service().ScheduleBotMatch({.SecondDelay = delay});
    }

    if (!_hasBotActivationFailed && !co_await ActivateDueBotMatches()) {
        // Update reads this flag and starts no more runs; Init clears it.
        _hasBotActivationFailed = true;
        Log.Error("Failed to activate a bot match. Bailing");
        co_return 0;
    }
    LoadChallengersProfiles(Service().Me());
    // The weighed count from before this run, without the challenges that it has just added.
    co_return totalScheduled;
}

/// Stops at the first failure.
Task<bool> GameMatchManager::ActivateDueBotMatches() {
    // Works on a copy, because activating a challenge waits for the service and may change the
    // list being walked.
    std::vector<ScheduledBotMatch> due = Service().Me().ScheduledBotMatches;
    // A challenge that fires in this very second is left for a later run.
    std::erase_if(due, [](const ScheduledBotMatch& scheduled) { return scheduled.FiresOn >= Now(); });
    for (const ScheduledBotMatch& scheduled : due) {
        if (!co_await ActivateBotMatch(scheduled)) {
            co_return false;
        }
    }
    co_return true;
}

Task<int> GameMatchManager::ScheduleBotGames() {
    // While this holds the flag, Update starts no run that would fill the same windows.
    const ScopeGuard running = HoldFlag(_isSchedulingBotGames);
    // The first window is for developers, who do not want to wait for hours.
    const auto plan = std::span(ThreeDayPlan).subspan(GameConstants::IsReleaseBuild() ? 1 : 0);
    // All delays are worked out before the first request, so the windows are judged by one state
    // of the list.
    const std::vector<int32_t> delays = DelaysForEmptyWindows(plan, Service().Me());
    for (const int32_t delay : delays) {
        co_await Service().ScheduleBotMatch({.SecondDelay = delay});
    }
    co_return static_cast<int>(delays.size());
}

// Takes the challenge by value, since callers pass an element of a list that may change during the
// waits. Nothing is returned unless the service activated the challenge, sent a match with it and
// that match could be started.
Task<std::optional<StartMatchResult>> GameMatchManager::ActivateBotMatch(ScheduledBotMatch scheduled) {
    // Counted before the request goes out, so an attempt that fails counts as well.
    ++_botMatchesActivatedThisSession;
    const BaseMatchCommandResponse response =
        co_await Service().ActivateBotMatch({.QueueName = MainMatchmakingQueue,
                                             .PendingBotMatchId = scheduled.UniqueId,
                                             .BotGreeting = BotQuipManager::GetInitialBotChat(scheduled)});
    if (!response.Successful) {
        Log.Error("Failed to activate a bot match {}", response.ErrorCode);
        co_return std::nullopt;
    }
    if (!response.NewMatch) {
        Log.Error("Failed to activate a bot match, match data was null");
        co_return std::nullopt;
    }
    const auto started = co_await StartMatch(response.NewMatch, /*locale=*/{}, /*botGoFirst=*/true);
    if (!started) {
        Log.Error("Failed to activate a bot match, start match result was null");
        co_return std::nullopt;
    }
    // Reached only once the match has started, so failed attempts are not recorded.
    RecordBotMatchCreated();
    co_return started;
}

Task<bool> GameMatchManager::ScheduleFirstBotMatchIfRequired() {
    return ParkBotMatchIfMissing(0, "first");
}

Task<bool> GameMatchManager::ScheduleSecondBotMatchIfRequired() {
    return ParkBotMatchIfMissing(1, "second");
}

/// A parked challenge never falls due: it waits to be activated by its place in the list.
Task<bool> GameMatchManager::ParkBotMatchIfMissing(std::size_t index, std::string ordinal) {
    // The index is the place that the challenge should take: for the second, a list of one goes on
    // and a list of two stops here.
    if (index < Service().Me().ScheduledBotMatches.size()) {
        Log.Error("Skipping scheduling of a {} bot match as we already have one", ordinal);
        co_return false;
    }
    co_await Service().ScheduleBotMatch({.SecondDelay = ParkingDelay, .RequireNotCanned = true});
    co_return true;
}

Task<std::optional<StartMatchResult>> GameMatchManager::ActivateFirstBotMatch() {
    return ActivateBotMatchAt(0);
}

Task<std::optional<StartMatchResult>> GameMatchManager::ActivateSecondBotMatch() {
    return ActivateBotMatchAt(1);
}

Task<std::optional<StartMatchResult>> GameMatchManager::ActivateBotMatchAt(std::size_t index) {
    // Guards the subscript below; with one challenge in the list, asking for the second ends here.
    if (index >= Service().Me().ScheduledBotMatches.size()) {
        Log.Error("Skipping scheduling of a activating bot match as we have none");
        co_return std::nullopt;
    }
    co_return co_await ActivateBotMatch(Service().Me().ScheduledBotMatches[index]);
}

// Schedules a challenge that is already due and lets the regular run pick it up, so that run's
// conditions apply: nothing is activated here while another run holds the flag or once level
// matches are unlocked. True says only that both steps were gone through.
Task<bool> GameMatchManager::CreateInstantBotMatch() {
    co_await Service().ScheduleBotMatch({.SecondDelay = InstantDelay});
    co_await ScheduleAndActivateBotGames();
    co_return true;
}

} // namespace glimmer
