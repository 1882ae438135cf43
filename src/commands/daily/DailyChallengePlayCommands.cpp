#include "commands/daily/DailyChallengeCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/Date.h"
#include "content/KnownETs.h"
#include "game/daily/DailyChallengeManager.h"
#include "player/GrantContext.h"

namespace glimmer {
namespace {

constexpr Logger StartLog{"StartDailyChallengeCommand"};

/// Calls `change` with the game that a command is about. Both forms' records have the fields of a game.
template <class Change>
CommandResult WithGame(Player& player, int dayIndex, const Change& change) {
    game::DailyChallengeState& state = *player.Record().mutable_daily_challenge_state();
    if (dayIndex == CurrentChallenge || !DailyChallengeManager::IsCalendarForm(player)) {
        return change(state);
    }
    game::DailyChallengeGameState* const day = FindOrNull(*state.mutable_day_states(), dayIndex);
    return day ? change(*day) : Fail("missing day state");
}

/// A calendar day's clock decides its stars. A move that is saved at once books the stretch of play up to it, so that
/// a kill after it neither loses the move nor starts the clock again from what was booked before.
template <class Game>
void BookClock(Game& challenge, DateTime commandTime) {
    if constexpr (std::is_same_v<Game, game::DailyChallengeGameState>) {
        if (challenge.has_last_played()) {
            DailyChallengeEndTimerCommand::EndGameTimer(challenge, commandTime);
        }
    }
}

template <class Game>
void Deal(Game& challenge, const game::StartDailyChallengeCommand& command) {
    challenge.clear_current_hint_states();
    challenge.clear_current_entered_words();
    challenge.clear_num_rv_hints();
    challenge.set_current_letters(command.letters());
    *challenge.mutable_current_words() = command.challenge_words();
    challenge.set_locale(command.locale());
}

void BeginMonth(game::DailyChallengeState& state, DateTime day) {
    game::DailyChallengeMetaState& month = *state.mutable_meta_state();
    month.clear_prev_seen_stars();
    month.clear_current_month_stars();
    month.clear_is_rewarded_first_chest();
    month.clear_is_rewarded_one_star();
    month.clear_is_rewarded_two_star();
    month.clear_is_rewarded_three_star();

    const int firstDay = DailyChallengeManager::GetDailyChallengeIndexForDate(day) - (day.Day() - 1);
    for (const int dayIndex : SortedKeys(state.day_states())) {
        if (dayIndex < firstDay) {
            state.mutable_day_states()->erase(dayIndex);
            month.mutable_attempts_per_day()->erase(dayIndex);
            month.mutable_stars_earned_per_day()->erase(dayIndex);
        }
    }
}

void StartCalendarDay(game::DailyChallengeState& state, const game::StartDailyChallengeCommand& command) {
    const DateTime day = StartDailyChallengeCommand::START_DATE.AddDays(command.day_index());
    game::DailyChallengeMetaState& month = *state.mutable_meta_state();
    if (month.current_month().year() != day.Year() || month.current_month().month() != day.Month()) {
        BeginMonth(state, day);
    }
    *month.mutable_current_month() = FromDateTime(day, game::DateType_Local);
    ++(*month.mutable_attempts_per_day())[command.day_index()];

    const bool isNew = !state.day_states().contains(command.day_index());
    game::DailyChallengeGameState& challenge = (*state.mutable_day_states())[command.day_index()];
    if (isNew || challenge.is_complete()) {
        Deal(challenge, command);
        challenge.set_day_index(command.day_index());
        challenge.clear_time_played_ms();
    }
}

/// The slot whose hints are under way, or else the first empty one. The word is empty when it is still to be chosen.
template <class Game>
std::optional<game::DailyChallengeHintState> HintToContinue(const Game& challenge, int slotCount) {
    const auto isEmpty = [&](int slot) { return !challenge.current_entered_words().contains(slot); };
    std::optional<game::DailyChallengeHintState> next;
    for (const game::DailyChallengeHintState& given : challenge.current_hint_states()) {
        if (!next && isEmpty(given.word_slot_index())) {
            next = given;
        }
        if (next && given.word_slot_index() == next->word_slot_index()) {
            next->set_letter_index(std::max(next->letter_index(), given.letter_index() + 1));
        }
    }
    for (int slot = 0; !next && slot < slotCount; ++slot) {
        if (isEmpty(slot)) {
            next.emplace().set_word_slot_index(slot);
        }
    }
    return next;
}

template <class Game>
std::string FirstUnusedAnswer(const Game& challenge, int length) {
    const auto answer = std::ranges::find_if(challenge.current_words(), [&](const std::string& word) {
        return Utf16Length(word) == length &&
               std::ranges::none_of(challenge.current_entered_words(),
                                    [&](const auto& entry) { return entry.second == word; });
    });
    return answer == challenge.current_words().end() ? "" : *answer;
}

template <class Game>
CommandResult RevealNextLetter(Game& challenge, const game::DailyChallengeComponent& tuning) {
    if (challenge.current_words_size() != tuning.word_slot_lengths_size()) {
        return Fail("invalid words");
    }
    auto hint = HintToContinue(challenge, tuning.word_slot_lengths_size());
    if (!hint) {
        return Fail("failed to find word slot");
    }
    const int slotLength = At(tuning.word_slot_lengths(), hint->word_slot_index());
    if (hint->revealed_word().empty()) {
        hint->set_revealed_word(FirstUnusedAnswer(challenge, slotLength));
    }
    if (hint->revealed_word().empty()) {
        return Fail("no hinted word found");
    }
    if (hint->letter_index() >= std::min(slotLength, Utf16Length(hint->revealed_word()))) {
        return Fail("letter index out of bounds");
    }

    hint->set_revealed_letter(Utf16Substring(hint->revealed_word(), hint->letter_index(), 1));
    *challenge.add_current_hint_states() = *hint;
    game::HintDailyChallengeCommandResult result;
    result.set_word_index(hint->word_slot_index());
    result.set_letter_index(hint->letter_index());
    result.set_hinted_letter(hint->revealed_letter());
    result.set_completes_word(hint->letter_index() == slotLength - 1);
    if (result.completes_word()) {
        (*challenge.mutable_current_entered_words())[hint->word_slot_index()] = hint->revealed_word();
    }
    return Ok(result);
}

} // namespace

game::PlayerCommand StartDailyChallengeCommand::Create(const Args& args) {
    game::StartDailyChallengeCommand command;
    command.set_day_index(args.DayIndex);
    command.set_letters(args.Letters);
    command.mutable_challenge_words()->Add(args.ChallengeWords.begin(), args.ChallengeWords.end());
    command.set_paid_keep_streak(args.PaidKeepStreak);
    command.set_keep_streak_cost(args.KeepStreakCost);
    command.set_locale(args.Locale);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::StartDailyChallengeCommand& command, CommandContext& context) {
    const int cost = command.keep_streak_cost();
    // The gems decide, whatever the keep-streak offer saw: a streak that they no longer cover is neither kept nor paid
    // for, and the day starts as it would have without the offer.
    bool kept = command.paid_keep_streak();
    if (kept && cost > 0 && context.Player.GetResourceValue(KnownETs::Coins, context.CommandTime) < cost) {
        StartLog.Warn("A daily streak kept for {} gems was asked with fewer, and is not kept", cost);
        kept = false;
    } else if (kept && cost > 0) {
        context.Player.GrantResource(KnownETs::Coins, -cost, context.CommandTime,
                                     GrantContextType::DailyChallengeKeepStreak);
    }
    game::DailyChallengeState& state = *context.Player.Record().mutable_daily_challenge_state();
    if (!kept && DailyChallengeManager::WouldBreakStreak(state, command.day_index())) {
        state.set_prev_streak(state.streak());
        state.set_streak(0);
    }
    state.set_last_day_index(std::max(state.last_day_index(), command.day_index()));
    state.set_daily_challenge_index(state.daily_challenge_index() + 1);
    Deal(state, command);
    if (DailyChallengeManager::IsCalendarForm(context.Player)) {
        StartCalendarDay(state, command);
    }
    return Ok();
}
// Saved at once: a streak kept for coins or a video, and a day replayed after a video, outlast a kill a moment after
// the day has started, and are not asked for again.
GLIMMER_COMMAND(StartDailyChallengeCommand, CommandTraits{.Urgent = true});

game::PlayerCommand SubmitTurnDailyChallengeCommand::Create(const Args& args) {
    game::SubmitTurnDailyChallengeCommand command;
    command.set_word_slot_index(args.WordSlotIndex);
    command.set_word(args.Word);
    command.set_day_index(args.DayIndex);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::SubmitTurnDailyChallengeCommand& command, CommandContext& context) {
    return WithGame(context.Player, command.day_index(), [&](auto& challenge) {
        if (!challenge.mutable_current_entered_words()->insert({command.word_slot_index(), command.word()}).second) {
            return Fail("word already in slot");
        }
        const auto isSpent = [&](const game::DailyChallengeHintState& hint) {
            return hint.revealed_word() == command.word();
        };
        game::SubmitTurnDailyChallengeCommandResult result;
        for (const game::DailyChallengeHintState& hint : challenge.current_hint_states()) {
            if (isSpent(hint) && !Contains(result.word_slots_hints_cleared(), hint.word_slot_index())) {
                result.add_word_slots_hints_cleared(hint.word_slot_index());
            }
        }
        EraseIf(*challenge.mutable_current_hint_states(), isSpent);
        BookClock(challenge, context.CommandTime);
        return Ok(result);
    });
}
// Saved at once: a kill a moment after the word keeps the word and the clock that it booked.
GLIMMER_COMMAND(SubmitTurnDailyChallengeCommand, CommandTraits{.Urgent = true});

game::PlayerCommand HintDailyChallengeCommand::Create(const Args& args) {
    game::HintDailyChallengeCommand command;
    command.set_cost_currency(args.CostCurrency);
    command.set_cost_amount(args.CostAmount);
    command.set_day_index(args.DayIndex);
    command.set_is_free_ftue(args.IsFreeFtue);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::HintDailyChallengeCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int cost = command.cost_amount();
    if (cost > 0 && player.GetResourceValue(command.cost_currency(), context.CommandTime) < cost) {
        return Fail("cannot afford");
    }
    if (command.is_free_ftue()) {
        game::DailyChallengeState& state = *player.Record().mutable_daily_challenge_state();
        state.set_num_free_hints_used(state.num_free_hints_used() + 1);
    }
    return WithGame(player, command.day_index(), [&](auto& challenge) {
        const CommandResult result =
            RevealNextLetter(challenge, DailyChallengeManager::DailyChallengeComponent(player));
        if (result.successful() && cost < 1) {
            challenge.set_num_rv_hints(challenge.num_rv_hints() + 1);
        } else if (result.successful()) {
            player.GrantResource(command.cost_currency(), -cost, context.CommandTime,
                                 GrantContextType::DailyChallengeHint);
        }
        if (result.successful()) {
            BookClock(challenge, context.CommandTime);
        }
        return result;
    });
}
// Saved at once, as a word is: a kill a moment after a hint keeps the letter or word that it gave, the price or video
// that paid for it once, and the clock that it booked.
GLIMMER_COMMAND(HintDailyChallengeCommand, CommandTraits{.Urgent = true});

} // namespace glimmer
