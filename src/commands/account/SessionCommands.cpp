/*
 * Keeps the player's session clock, active days and handshake with a remote simulation.
 * `session_time` is the shared mark: starting a session sets it, and each banking adds the time
 * since then to the total and moves it on to the command's time. Opening a new day files the turns
 * of the day before and then clears the daily counters, in that order. The handshake stores the
 * time zone offset and answers with a copy of the player.
 */
#include "commands/account/SessionCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/TimeUtils.h"
#include "common/Timestamps.h"

namespace glimmer {

constexpr Logger Log{"SessionCommands"};

constexpr int RecentDaysKept = 30;
// The key in `engagement_mod_values` whose value lasts one day; `LogDAUCommand` erases it.
constexpr char DailyEngagementValueId[] = "dau";

game::PlayerCommand StartSessionCommand::Create() {
    return InEnvelope(game::StartSessionCommand());
}

// Moves the mark without banking, so time that should count has to be banked before a new start.
static CommandResult Execute(const game::StartSessionCommand&, CommandContext& context) {
    Log.Info("Starting session");
    *context.Player.Record().mutable_session_time() = ToTimestamp(context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(StartSessionCommand);

game::PlayerCommand BankSessionTimeCommand::Create() {
    return InEnvelope(game::BankSessionTimeCommand());
}

static CommandResult Execute(const game::BankSessionTimeCommand&, CommandContext& context) {
    game::Player& record = context.Player.Record();
    if (!record.has_session_time()) {
        return Ok();
    }
    // Banked up to when it was asked for: a bank asked for at a suspend that runs only after the resume adds nothing
    // of the time away.
    const DateTime now = context.CommandTime;
    const TimeSpan played = now - ToDateTime(record.session_time());
    // Happens when the clock was set back. The mark stays where it is and nothing is subtracted
    // from the total.
    if (played < TimeSpan::Zero()) {
        Log.Error("Player session time was in the future");
        return Ok();
    }
    // Only whole seconds count: 90.7 seconds bank 90, and the rest isn't carried over, because the
    // mark moves to now.
    const std::int64_t seconds = TruncateToLong(played.TotalSeconds());
    record.set_session_seconds(record.session_seconds() + seconds);
    *record.mutable_session_time() = ToTimestamp(now);
    Log.Info("Banked {} seconds of session time - total played is {}", seconds, record.session_seconds());
    return Ok();
}
GLIMMER_COMMAND(BankSessionTimeCommand);

game::PlayerCommand LogDAUCommand::Create(const Args& args) {
    game::LogDAUCommand command;
    command.set_dau_index(args.DauIndex);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::LogDAUCommand& command, CommandContext& context) {
    Log.Info("Set dau index to {}", command.dau_index());
    game::Player& record = context.Player.Record();
    // On the very first active day there is no earlier day to file. Later, the turns must be
    // copied before they are set to 0 below; a 31st entry pushes out the oldest.
    if (record.dau_count() > 0) {
        record.add_recent_days_turns_played(record.daily_turns_completed());
        TrimOldest(*record.mutable_recent_days_turns_played(), RecentDaysKept);
    }
    record.set_dau_date(command.dau_index());
    record.set_dau_count(record.dau_count() + 1);
    record.set_ads_daily_interstitial_count(0);
    record.set_daily_turns_completed(0);
    // The day's levels sort the player by engagement for the forced ads' pacing: a day counts only its own.
    record.set_daily_levels_completed(0);
    record.mutable_engagement_mod_values()->erase(DailyEngagementValueId);
    context.Player.LogSubscriptionDetails();
    return Ok();
}
GLIMMER_COMMAND(LogDAUCommand);

game::PlayerCommand PlayerHistoryTimePlayedCommand::Create(const Args& args) {
    game::PlayerHistoryTimePlayedCommand command;
    command.set_seconds_played(args.SecondsPlayed);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::PlayerHistoryTimePlayedCommand& command, CommandContext& context) {
    if (command.seconds_played() < 0) {
        return Fail("invalid seconds played value");
    }
    game::PlayerStatistics& stats = *context.Player.Record().mutable_player_stats();
    // Past the limit of its type the sum wraps round, where a plain signed addition would be
    // undefined behaviour.
    stats.set_seconds_played(WrappingAdd(stats.seconds_played(), command.seconds_played()));
    return Ok();
}
GLIMMER_COMMAND(PlayerHistoryTimePlayedCommand);

game::PlayerCommand InitialHandshakeCommand::Create(DateTime applicationStartTime) {
    game::InitialHandshakeCommand command;
    *command.mutable_application_start_time() = ToTimestamp(applicationStartTime);
    // Read where the command is built, so it is the offset of the sender's machine and not of the
    // one that executes.
    command.set_time_zone_offset_seconds(TimeUtils::GetUtcOffsetSeconds());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::InitialHandshakeCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    Log.Info("Processing initial handshake {}", record.login_count());
    record.set_utc_offset_seconds(command.time_zone_offset_seconds());

    // The player is copied after the new offset is stored and before the badge count is cleared,
    // so the answer has the offset but nothing that the clearing changes.
    game::InitialHandshakeCommandResult handshake;
    *handshake.mutable_player_state() = record;
    WrapErrors(context.Player.ClearBadgeCount());
    return Ok(handshake);
}
GLIMMER_COMMAND(InitialHandshakeCommand, CommandTraits{.Urgent = true, .ServerOnly = true});

} // namespace glimmer
