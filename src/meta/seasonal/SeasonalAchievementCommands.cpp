/*
 * Starts a season for a player and sells a single extension after its planned end. Activation
 * records the template id and the start year, and the extension later rebuilds the same window
 * from that pair. Both commands measure time by the command's own time and make all their checks
 * before the first write, so a refused command leaves the record as it was.
 */
#include "meta/seasonal/SeasonalAchievementCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "meta/seasonal/SeasonWindow.h"
#include "player/GrantContext.h"

namespace glimmer {
namespace {

constexpr int SecondsPerDay = 24 * 60 * 60;

/// The template when it carries all three parts of a season, else null.
const game::EntityTemplate* FindSeason(const Player& player, int etid) {
    // A null result covers both an unknown id and an incomplete template, so callers may read all
    // three components without further checks.
    const game::EntityTemplate* season = player.GetEntityTemplateById(etid);
    if (!season) {
        return nullptr;
    }
    const game::ComponentSet& components = season->components();
    const bool isComplete =
        components.has_achievement() && components.has_feature() && components.has_seasonal_achievement();
    return isComplete ? season : nullptr;
}

bool IsUnlockedAt(const game::EntityTemplate& season, const Player& player, DateTime now) {
    return RequirementManager::CheckUnlock(season.components().feature(), player, now).Successful;
}

/// Whether the occurrence that the player started last still runs by its planned window.
bool IsActiveSeasonRunning(const Player& player, DateTime now) {
    const game::Player& record = player.Record();
    if (!record.has_seasonal_achievement_state() || !record.seasonal_achievement_state().has_active_state()) {
        return false;
    }
    const game::ActiveSeasonalAchievementState& active = record.seasonal_achievement_state().active_state();
    // A season whose template is gone, or whose unlock requirements no longer hold, counts as not
    // running and so does not block the start of another.
    const game::EntityTemplate* season = player.GetEntityTemplateById(active.etid());
    if (!season || !season->components().has_seasonal_achievement() || !IsUnlockedAt(*season, player, now)) {
        return false;
    }
    const auto window = SeasonWindowStartingIn(season->components().seasonal_achievement(), active.start_date_year());
    return window && window->Holds(now);
}

CommandResult Execute(const game::ActivateSeasonalAchievementCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    if (IsActiveSeasonRunning(player, now)) {
        return Fail("already has active seasonal achievement");
    }
    const game::EntityTemplate* season = FindSeason(player, command.achievement_etid());
    if (!season) {
        return Fail("null components on seasonal et");
    }
    if (!IsUnlockedAt(*season, player, now)) {
        return Fail("seasonal et didnt pass unlock feature reqs");
    }
    const game::SeasonalAchievementComponent& seasonal = season->components().seasonal_achievement();
    const bool isLeaderboard = seasonal.event_type() == game::SeasonalAchievementEventType_Leaderboard;
    // Checked before anything is written, because the id is stored as the key to the board's
    // instance; other kinds of season ignore it.
    if (isLeaderboard && command.leaderboard_event_instance_id() <= 0) {
        return Fail("invalid seasonal leaderboard event instance id");
    }
    // The year comes from the command, so it must name the occurrence that is running now. For a
    // season of 30 days from 20 December, a command on 5 January 2024 has to say 2023; with 2024
    // the window opens only the next December and the command fails.
    const auto window = SeasonWindowStartingIn(seasonal, command.start_date_year());
    if (!window || !window->Holds(now)) {
        return Fail("current time not in date range for seasonal achievement");
    }

    // This replaces the pair of the season started before, which the check at the top has found to
    // be no longer running.
    game::SeasonalAchievementState& state = *player.Record().mutable_seasonal_achievement_state();
    state.mutable_active_state()->set_etid(command.achievement_etid());
    state.mutable_active_state()->set_start_date_year(command.start_date_year());
    // A leaderboard season gets a new board entry in place of any earlier one under its id. The
    // other kinds drop their old achievement state, and with it the score, the tier and the mark
    // of a bought extension.
    if (isLeaderboard) {
        game::SeasonalLeaderboardState board;
        board.set_event_instance_id(command.leaderboard_event_instance_id());
        (*state.mutable_leaderboards())[command.achievement_etid()] = board;
    } else {
        // The achievements manager gives every achievement without a state a fresh one.
        player.Record().mutable_achievement_states()->erase(command.achievement_etid());
    }
    return Ok();
}

CommandResult Execute(const game::ExtendSeasonalAchievementCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const DateTime now = context.CommandTime;
    const int etid = command.seasonal_achievement_etid();
    const game::Player& record = player.Record();
    // Only the season started last can be extended, as its start year is stored nowhere else.
    if (!record.has_seasonal_achievement_state() || !record.seasonal_achievement_state().has_active_state() ||
        record.seasonal_achievement_state().active_state().etid() != etid) {
        return Fail("no active seasonal achievement or mismatched seasonal etid");
    }
    const game::EntityTemplate* season = FindSeason(player, etid);
    if (!season) {
        return Fail("null components on seasonal et");
    }
    const game::SeasonalAchievementComponent& seasonal = season->components().seasonal_achievement();
    const int startYear = record.seasonal_achievement_state().active_state().start_date_year();
    const auto window = SeasonWindowStartingIn(seasonal, startYear);
    if (!window) {
        return Fail("seasonal achievement has no start in {}", startYear);
    }
    // The window excludes its end, so an extension can be bought from the very second of `EndUtc`.
    if (window->EndUtc > now) {
        return Fail("active seasonal achievement not ended yet, cannot extend");
    }
    // The last moment of the allowance still counts: with 3 days, a purchase is accepted up to and
    // including 259200 seconds after the end. The product is taken in double, so a large number of
    // days cannot overflow an int.
    if (window->EndUtc.AddSeconds(double(seasonal.last_chance_allowance_days()) * SecondsPerDay) < now) {
        return Fail("cannot extend acheievement past allowance end time");
    }
    const game::AchievementState* progress = FindOrNull(record.achievement_states(), etid);
    if (!progress) {
        return Fail("no achievement state for seasonal achievement");
    }
    if (progress->seasonal_did_extend()) {
        return Fail("already extended seasonal achievement");
    }
    // Either a point or a finished tier is enough: a score of 0 at tier index 1 passes.
    if (progress->score() < 1 && progress->tier_index() < 1) {
        return Fail("seasonal achievement has no progress made");
    }
    // The index counts from 0, so with five tiers 0 to 4 are still open and 5 means that all are
    // done.
    if (progress->tier_index() >= season->components().achievement().tiers_size()) {
        return Fail("seasonal achievement already completed");
    }
    // A price below 1 must not reach the negated grant further down, where a negative one would
    // add coins instead of taking them.
    if (seasonal.last_chance_coin_cost() < 1 || seasonal.last_chance_seconds() < 1) {
        return Fail("seasonal achievement bad last chance data");
    }
    if (!seasonal.allow_last_chance()) {
        return Fail("last chance not allowed on this seasonal achievement");
    }
    if (player.GetResourceValue(KnownETs::Coins, now) < seasonal.last_chance_coin_cost()) {
        return Fail("player cannot afford last chance coin cost");
    }

    // The price is taken as a negative grant, after the balance was checked at the same `now`.
    player.GrantResource(KnownETs::Coins, -seasonal.last_chance_coin_cost(), now,
                         GrantContextType::SeasonalAchievementContinue);
    // The entry exists, since `progress` was found under the same id; it is looked up again
    // because that pointer is read-only.
    game::AchievementState& extended = player.Record().mutable_achievement_states()->at(etid);
    // The mark makes a second purchase fail. The extra time runs from the purchase and not from
    // the planned end: 86400 seconds bought two days after the end last until three days after it.
    extended.set_seasonal_did_extend(true);
    *extended.mutable_seasonal_extended_end_timestamp() = ToTimestamp(now.AddSeconds(seasonal.last_chance_seconds()));
    return Ok();
}

GLIMMER_COMMAND(ActivateSeasonalAchievementCommand);
GLIMMER_COMMAND(ExtendSeasonalAchievementCommand);

} // namespace

game::PlayerCommand ActivateSeasonalAchievementCommand::Create(const Args& args) {
    game::ActivateSeasonalAchievementCommand command;
    command.set_achievement_etid(args.AchievementEtid);
    command.set_leaderboard_event_instance_id(args.LeaderboardEventInstanceId);
    command.set_start_date_year(args.StartDateYear);
    return InEnvelope(std::move(command));
}

// Carries the id alone; the start year, the price and the length are read from the record and the
// content when the command runs.
game::PlayerCommand ExtendSeasonalAchievementCommand::Create(const Args& args) {
    game::ExtendSeasonalAchievementCommand command;
    command.set_seasonal_achievement_etid(args.SeasonalAchievementEtid);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
