#include "commands/daily/DailyChallengeCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "game/daily/DailyChallengeManager.h"

namespace glimmer {
namespace {

game::DailyChallengeGameState& RequireDay(Player& player, int dayIndex) {
    if (!player.Record().has_daily_challenge_state()) {
        Refuse("null daily state");
    }
    auto* const day = FindOrNull(*player.Record().mutable_daily_challenge_state()->mutable_day_states(), dayIndex);
    if (!day) {
        Refuse("no solo game state for day index {}", dayIndex);
    }
    return *day;
}

void ExtendStreak(game::DailyChallengeState& state) {
    state.set_streak(state.streak() + 1);
    state.set_best_streak(std::max(state.best_streak(), state.streak()));
}

CommandResult CompleteCurrentChallenge(int dayIndex, CommandContext& context) {
    game::DailyChallengeState& state = *context.Player.Record().mutable_daily_challenge_state();
    state.set_last_day_completed_index(dayIndex);
    ExtendStreak(state);

    const auto& cycle = DailyChallengeManager::DailyChallengeComponent(context.Player).reward_cycle();
    GrantResult paid;
    if (!cycle.empty()) {
        paid = GrantManager::ProcessGrants(At(cycle, (state.streak() - 1) % cycle.size()).grants(), context.Player,
                                           context.CommandTime, GrantContextType::DailyChallengeReward);
    }
    return OkWithGrants(paid.AllGrants);
}

CommandResult CompleteCalendarDay(const game::CompleteDailyChallengeCommand& command, CommandContext& context) {
    const int dayIndex = command.day_index();
    game::DailyChallengeState& state = *context.Player.Record().mutable_daily_challenge_state();
    game::DailyChallengeGameState* const day = FindOrNull(*state.mutable_day_states(), dayIndex);
    if (!state.has_meta_state() || !day) {
        return Fail("null day game state");
    }
    const game::DailyMetaTuning* const tuning = DailyChallengeManager::FindDailyMetaTuning(context.Player);
    if (!tuning) {
        return Fail("null daily meta tuning");
    }

    DailyChallengeEndTimerCommand::EndGameTimer(*day, context.CommandTime);
    // The time of play rates the day as the timer and the banner do: a completed day has every word, so its words
    // alone would give every day three stars, and none would be offered for a replay.
    day->set_stars_earned(std::max(day->stars_earned(), DailyChallengeManager::StarsOfPlay(*day, *tuning)));
    game::DailyChallengeMetaState& month = *state.mutable_meta_state();
    if (const int gained = day->stars_earned() - ValueOr(month.stars_earned_per_day(), dayIndex, 0); gained > 0) {
        (*month.mutable_stars_earned_per_day())[dayIndex] = day->stars_earned();
        month.set_current_month_stars(month.current_month_stars() + gained);
    }

    state.set_last_day_completed_index(std::max(state.last_day_completed_index(), dayIndex));
    // The streak counts days: today's replay raises the day's stars, not the streak that its first completion raised.
    // Today is the day on which the game was opened, so that a day played across midnight counts as its own.
    const int today = command.has_today_index()
                          ? command.today_index()
                          : DailyChallengeManager::GetDailyChallengeIndexForDate(context.CommandTime.ToLocalTime());
    const bool isToday = dayIndex == today;
    if (isToday && !day->is_complete()) {
        ExtendStreak(state);
    }
    day->set_is_complete(true);
    return Ok();
}

GrantResult PayReachedChests(const game::DailyMetaTuning& tuning, int daysInMonth, CommandContext& context) {
    using Month = game::DailyChallengeMetaState;
    struct Chest {
        int Stars;
        const game::DailyChallengeReward& Reward;
        bool (Month::*IsPaid)() const;
        void (Month::*SetPaid)(bool);
    };
    const Chest chests[] = {
        {tuning.first_chest_star_limit(), tuning.first_chest_rewards(), &Month::is_rewarded_first_chest,
         &Month::set_is_rewarded_first_chest},
        {daysInMonth, tuning.one_star_rewards(), &Month::is_rewarded_one_star, &Month::set_is_rewarded_one_star},
        {2 * daysInMonth, tuning.two_star_rewards(), &Month::is_rewarded_two_star, &Month::set_is_rewarded_two_star},
        {3 * daysInMonth, tuning.three_star_rewards(), &Month::is_rewarded_three_star,
         &Month::set_is_rewarded_three_star},
    };

    Month& month = *context.Player.Record().mutable_daily_challenge_state()->mutable_meta_state();
    GrantResult paid;
    for (const Chest& chest : chests) {
        if (!(month.*chest.IsPaid)() && month.current_month_stars() >= chest.Stars) {
            (month.*chest.SetPaid)(true);
            const GrantResult result = GrantManager::ProcessGrants(
                chest.Reward.grants(), context.Player, context.CommandTime, GrantContextType::DailyChallengeMeta);
            paid.AllGrants.insert(paid.AllGrants.end(), result.AllGrants.begin(), result.AllGrants.end());
        }
    }
    month.set_prev_seen_stars(month.current_month_stars());
    return paid;
}

} // namespace

game::PlayerCommand DailyChallengeBeginTimerCommand::Create(const Args& args) {
    game::DailyChallengeBeginTimerCommand command;
    command.set_day_index(args.DayIndex);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::DailyChallengeBeginTimerCommand& command, CommandContext& context) {
    *RequireDay(context.Player, command.day_index()).mutable_last_played() = ToTimestamp(context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(DailyChallengeBeginTimerCommand);

game::PlayerCommand DailyChallengeEndTimerCommand::Create(const Args& args) {
    game::DailyChallengeEndTimerCommand command;
    command.set_day_index(args.DayIndex);
    return InEnvelope(std::move(command));
}

void DailyChallengeEndTimerCommand::EndGameTimer(game::DailyChallengeGameState& gameState, DateTime commandTime) {
    if (gameState.has_last_played()) {
        const TimeSpan stretch = std::max(commandTime - ToDateTime(gameState.last_played()), TimeSpan::Zero());
        gameState.set_time_played_ms(gameState.time_played_ms() + stretch.Ticks() / TimeSpan::TicksPerMillisecond);
    }
    *gameState.mutable_last_played() = ToTimestamp(commandTime);
}

static CommandResult Execute(const game::DailyChallengeEndTimerCommand& command, CommandContext& context) {
    DailyChallengeEndTimerCommand::EndGameTimer(RequireDay(context.Player, command.day_index()), context.CommandTime);
    return Ok();
}
// Saved at once: the clock stops under a dialog and in the background, where a kill is likeliest, and the play that it
// booked must outlast one.
GLIMMER_COMMAND(DailyChallengeEndTimerCommand, CommandTraits{.Urgent = true});

game::PlayerCommand CompleteDailyChallengeCommand::Create(const Args& args) {
    game::CompleteDailyChallengeCommand command;
    command.set_day_index(args.DayIndex);
    if (args.TodayIndex) {
        command.set_today_index(*args.TodayIndex);
    }
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::CompleteDailyChallengeCommand& command, CommandContext& context) {
    if (!context.Player.Record().has_daily_challenge_state()) {
        return Fail("completed daily challenge without state data");
    }
    return DailyChallengeManager::IsCalendarForm(context.Player)
               ? CompleteCalendarDay(command, context)
               : CompleteCurrentChallenge(command.day_index(), context);
}
// Saved at once: the streak, the stars and the reward that it books are then told to achievements and attribution,
// and a kill a moment later must neither take them back nor leave the day to be completed again.
GLIMMER_COMMAND(CompleteDailyChallengeCommand, Counted);

game::PlayerCommand RewardDailyMetaCommand::Create(const game::Date& month) {
    game::RewardDailyMetaCommand command;
    *command.mutable_month() = month;
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::RewardDailyMetaCommand& command, CommandContext& context) {
    const game::DailyChallengeState& state = context.Player.Record().daily_challenge_state();
    const game::Date& month = command.month();
    if (!state.has_meta_state()) {
        return Fail("null daily meta state");
    }
    if (const game::Date& current = state.meta_state().current_month();
        month.year() != current.year() || month.month() != current.month()) {
        return Fail("daily meta current month incorrect");
    }
    if (state.meta_state().prev_seen_stars() >= state.meta_state().current_month_stars()) {
        return Fail("daily meta seen stars not less than current stars");
    }
    const game::DailyMetaTuning* const tuning = DailyChallengeManager::FindDailyMetaTuning(context.Player);
    if (!tuning) {
        return Fail("failed to get daily tuning component");
    }

    const GrantResult paid = PayReachedChests(*tuning, DateTime::DaysInMonth(month.year(), month.month()), context);
    return OkWithGrants(GrantManager::GetFlattenedAndOtherGrants(paid.AllGrants));
}
// Saved at once: a kill a moment after the chests have opened on the screen keeps what they paid.
GLIMMER_COMMAND(RewardDailyMetaCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
