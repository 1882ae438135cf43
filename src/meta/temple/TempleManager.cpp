/*
 * Works out which window of the temple's schedule a time falls in and ties the player's progress
 * to it. The start of the window, wrapped to 32 bits, is the id of the state, so a stored state
 * with another id is out of date and gets replaced. Views read through the members that use the
 * active player and the game time, and these change the record only by enqueuing commands.
 * Commands use the overloads that take a player and a time, which write to the record directly.
 * Tuning, prices and the schedule come from the content of the temple's template.
 */
#include "meta/temple/TempleManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "meta/temple/TempleCommands.h"
#include "player/GrantContext.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"TempleManager"};

int64_t InUnixSeconds(DateTime time) {
    return ToUnixSeconds(time);
}

int64_t NowInUnixSeconds() {
    return InUnixSeconds(GameTime::Now());
}

TempleWindow WindowAt(const Player& player, DateTime time) {
    return TempleWindowAt(TempleManager::Component(player).schedule(), InUnixSeconds(time));
}

TempleWindow CurrentWindow() {
    return WindowAt(*GameState::Player, GameTime::Now());
}

// Only the id is set. The other fields keep their protobuf defaults, so a new window starts with
// no door completed and no tile cleared.
game::TempleState FreshState(const TempleWindow& window) {
    game::TempleState state;
    state.set_id(window.Id());
    return state;
}

std::string VariantText(bool value, const char* whenTrue, const char* whenFalse) {
    return value ? whenTrue : whenFalse;
}

} // namespace

// A start of 2147483648 becomes -2147483648. Stored ids come from this same conversion, so
// comparing them still recognizes the window.
int32_t TempleWindow::Id() const {
    return WrapToInt(Start);
}

TempleWindow TempleWindowAt(const game::TempleSchedule& schedule, int64_t unixSeconds) {
    // The count of windows is exact, so that the last second of a window still belongs to it however many windows
    // have passed: the state's id is the window's start, and a window taken for the next one resets the temple.
    // Without a recurrence there is the one window from the start.
    const int64_t k = schedule.recur_duration() == 0
                          ? 0
                          : FloorDivide(unixSeconds - schedule.start_time(), schedule.recur_duration());
    // With a start time of 1000, a recurrence of 100 and a duration of 80, second 1250 gives k = 2
    // and the window 1200 to 1280. Second 1290 gives the same window, which no longer holds it:
    // the temple is closed until 1300.
    const int64_t start = schedule.start_time() + k * schedule.recur_duration();
    return {.Start = start, .End = start + schedule.duration()};
}

bool TempleManager::GetStartEndTime(DateTime& startTime, DateTime& endTime) const {
    const TempleWindow window = CurrentWindow();
    startTime = FromUnixTime(window.Start);
    endTime = FromUnixTime(window.End);
    // The times are filled in even when the answer is false; they then describe a window that is
    // not open.
    return window.Holds(NowInUnixSeconds());
}

// Returns a copy, so changing it does not change the player. A missing state and one from another
// window are treated alike, and the reset is enqueued without waiting for it.
game::TempleState TempleManager::GetState() const {
    const TempleWindow window = CurrentWindow();
    const game::Player& record = GameState::Player->Record();
    if (record.has_temple_state() && record.temple_state().id() == window.Id()) {
        return record.temple_state();
    }
    game::TempleState fresh = FreshState(window);
    WrapErrors(Enqueue(TempleResetCommand::Create({.State = fresh})));
    return fresh;
}

// The reference points into the player's record, so a later reset changes what it shows. Callers
// read what they need from it or fetch it again after paying out.
game::TempleState& TempleManager::GetState(Player& player, DateTime now) {
    const TempleWindow window = WindowAt(player, now);
    if (!player.Record().has_temple_state() || player.Record().temple_state().id() != window.Id()) {
        ResetPlayerState(player, FreshState(window), now);
    }
    return *player.Record().mutable_temple_state();
}

void TempleManager::ResetPlayerState(Player& player, const game::TempleState& state, DateTime now) {
    *player.Record().mutable_temple_state() = state;
    // The value that GetMatchPickaxeCount keeps under this key belongs to the old window and must
    // not shape the new one.
    player.Record().mutable_engagement_mod_values()->erase(EngagementKey);
    const int initial = player.GetInitialResourceValue(KnownETs::ResourceTemplePickaxe, now);
    const int current = player.GetResourceValue(KnownETs::ResourceTemplePickaxe, now);
    if (initial != current) {
        // The grant is the difference: with an initial amount of 10, a player holding 14 is
        // granted -4 and one holding 3 is granted 7. Unused pickaxes therefore do not carry over.
        player.GrantResource(KnownETs::ResourceTemplePickaxe, initial - current, now,
                             GrantContext(GrantContextType::TempleReset));
    }
}

bool TempleManager::IsUnlocked() {
    return Feature::IsUnlocked(KnownETs::FeatureTemple);
}

bool TempleManager::IsActive() const {
    if (!IsUnlocked()) {
        return false;
    }
    DateTime start;
    DateTime end;
    // The window is checked before the state is read, because GetState enqueues a reset when the
    // stored state is not of the current window. Asking while the temple is closed thus enqueues
    // nothing.
    if (!GetStartEndTime(start, end)) {
        return false;
    }
    return GetState().doors_completed() < DoorCount;
}

namespace {

/// Whether the feature's elements show for a temple that is active or not: under either experiment only once the
/// tutorial was seen.
bool ShowsElements(const Player& player, bool isActive) {
    const bool seenTutorial = player.GetFlag(TempleManager::TutorialSeenFlag) > 0;
    // With either variant at 1 or more, an active temple stays hidden while the tutorial flag is
    // 0. With both at 0, the flag plays no part.
    if (player.GetExperimentVariant(TempleManager::HiddenAddOnsExperiment) < 1 &&
        player.GetExperimentVariant(TempleManager::UnlockAfterFtueExperiment) <= 0) {
        return isActive;
    }
    return isActive && seenTutorial;
}

} // namespace

bool TempleManager::ShouldShoudFeatureElements() const {
    return ShowsElements(*GameState::Player, IsActive());
}

bool TempleManager::ShowsFeatureElementsAt(const Player& player, DateTime now) {
    const game::EntityTemplate* const temple = player.GetEntityTemplateById(KnownETs::FeatureTemple);
    // A player whose content has no temple gets false here, whereas Component would require the
    // template.
    if (!temple) {
        return false;
    }
    const TempleWindow window = TempleWindowAt(temple->components().temple().schedule(), InUnixSeconds(now));
    bool isActive = RequirementManager::CheckFeature(KnownETs::FeatureTemple, player, player, now).Successful &&
                    window.Holds(InUnixSeconds(now));
    // Only a state of this very window may close the temple. One left from an earlier window with
    // 5 doors completed must not hide the new one.
    if (isActive && player.Record().has_temple_state() && player.Record().temple_state().id() == window.Id()) {
        isActive = player.Record().temple_state().doors_completed() < DoorCount;
    }
    return ShowsElements(player, isActive);
}

const game::EntityTemplate& TempleManager::GetEntityTemplate() {
    return GameState::Player->RequireEntityTemplate(KnownETs::FeatureTemple);
}

const game::TempleComponent& TempleManager::Component() {
    return Component(*GameState::Player);
}

const game::TempleComponent& TempleManager::Component(const Player& player) {
    return player.RequireEntityTemplate(KnownETs::FeatureTemple).components().temple();
}

// The order in the content decides: the first tuning whose requirements pass hides those after it.
// The pointer leads into the content and is not the caller's to free.
const game::TemplePickaxeConfig* TempleManager::PickaxeConfigInForce() {
    for (const game::TemplePickaxeConfig& config : Component().pickaxe_configs()) {
        if (RequirementManager::CheckRequirements(config.requirements())) {
            return &config;
        }
    }
    return nullptr;
}

int TempleManager::GetMatchPickaxeCount() const {
    const game::TemplePickaxeConfig* config = PickaxeConfigInForce();
    if (!config) {
        return 0;
    }
    // The configured number is only the base; the player's engagement may alter it under the key
    // that ResetPlayerState erases.
    return GameState::Player->GetValueModifiedByEngagement(config->num_pickaxes_per_turn(),
                                                           KnownETs::EngagementModTemplePickaxe, EngagementKey);
}

int TempleManager::GetPickaxeCost() const {
    // Without a tuning in force the cost is 20 gems; a configured -3 comes out as 0.
    const game::TemplePickaxeConfig* config = PickaxeConfigInForce();
    // A price below zero in the content is none, lest buying a pickaxe pay the player.
    return config ? std::max(config->pickaxe_cost(), 0) : DefaultPickaxeCost;
}

game::PlayerCommand TempleManager::PickaxesOfAMatch(int amount) {
    return GrantResourceCommand::Create(
        {.ResourceEtid = KnownETs::ResourceTemplePickaxe, .Amount = amount, .Source = "match"});
}

Task<> TempleManager::BeginPlay(std::string source, bool back) {
    LogTempleViewUi(source);
    // The visit is stamped before the screen shows and even when there is no view, so
    // ShouldForceShow counts its day from the attempt.
    co_await Enqueue(SetTimerCommand::Create(LastPlayedTimer));
    if (ServiceLocator::TemplePresenter) {
        co_await ServiceLocator::TemplePresenter->ShowTemple(back);
    } else {
        Log.Warn("No view to show the temple");
    }
}

bool TempleManager::ShouldForceShow() {
    const Player& player = *GameState::Player;
    if (player.GetExperimentVariant(HiddenAddOnsExperiment) >= 1 &&
        player.GetFlag(LeaguesTutorialAutoPromptFlag, -1) < 1) {
        return false;
    }
    if (!ServiceLocator::Temple || !ServiceLocator::Temple->IsActive()) {
        return false;
    }
    const std::optional<DateTime> lastPlayed = player.TryGetTimerDateTime(LastPlayedTimer);
    // A player without a stamp is led in at once. Otherwise a visit 23.9 hours ago still holds the
    // temple back, and one exactly 24 hours ago no longer does.
    return !lastPlayed || (GameTime::Now() - *lastPlayed).TotalHours() >= 24.0;
}

void TempleManager::LogTempleViewUi(const std::string& source) {
    Stats::Count(StatsAction::temple_view_ui, {{StatsProp::source, source}});
}

void TempleManager::LogTempleUseAxe(int level, bool gemPiece, bool uncoveredGem) {
    // A hit without a gem piece reports "false", a piece of a gem still partly covered "partial",
    // and the piece that uncovers it "complete".
    const std::string found = gemPiece ? VariantText(uncoveredGem, "complete", "partial") : "false";
    Stats::Count(StatsAction::temple_use_axe, {{StatsProp::level, level}, {StatsProp::found_gem, found}});
}

void TempleManager::LogTempleWinCheckpoint(int level) {
    Stats::Count(StatsAction::temple_win_checkpoint, {{StatsProp::level, level}});
}

void TempleManager::LogTempleFtueComplete() {
    Stats::Count(StatsAction::temple_ftue_complete);
}

void TempleManager::LogTempleEarnAxe(int amount) {
    Stats::Count(StatsAction::temple_earn_axe, {{StatsProp::amount, amount}});
}

void TempleManager::LogTempleMoreAxes(bool accepted, bool rv) {
    // A declined offer reports "false" whatever rv says; an accepted one names how it was paid.
    const std::string answer = accepted ? VariantText(rv, "rv", "gems") : "false";
    Stats::Count(StatsAction::temple_more_axes, {{StatsProp::accepted, answer}});
}

} // namespace glimmer
