/*
 * Builds and carries out the commands that change a player's saved Quibbo state: board words,
 * guesses, power-ups, play time, statistics and the streak. A `Create` packs its arguments into a
 * message, and the `Execute` for that message changes the record, using the command's own time and
 * the player's random stream. Word states live in the record under board and key; the start
 * command makes them, and the steps that need one refuse or fail without it. A word has to be
 * finished before its statistics are logged, because the first shared streak is seeded from the
 * board's statistics and the log then mirrors the shared streak.
 */
#include "commands/quibbo/QuibboCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/ExactMath.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/Date.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/tuning/Gated.h"
#include "engine/core/Logger.h"
#include "player/GrantContext.h"
#include "player/Player.h"
#include "player/RandomManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"QuibboCommands"};
// A streak runs out at the start of the second local day after its renewal, which leaves the whole
// next day to play. Renewed on Monday at 15:00, it lasts until Wednesday 00:00.
constexpr int StreakLastsDays = 2;

// A template that lacks the component answers the message's default instance, not null, so its
// guess count reads 0 and its cost list is empty.
const game::QuibboGameBoardComponent& BoardOf(const Player& player, int gameBoardEtid) {
    return player.RequireEntityTemplate(gameBoardEtid).components().quibbo_game_board();
}

// Points into the saved record, so a write through the result changes the player. The lookup
// creates nothing, unlike the `[]` with which the start command makes a board.
game::QuibboBoardState* FindBoard(CommandContext& context, int gameBoardEtid) {
    return FindOrNull(*context.Player.Record().mutable_quibbo_board_states(), gameBoardEtid);
}

// Takes a command message that has `game_board_etid` and `key`. Null stands for a missing board as
// well as a missing word; a caller that must tell them apart asks `FindBoard` too.
game::QuibboBoardWordState* FindWord(const auto& command, CommandContext& context) {
    game::QuibboBoardState* const board = FindBoard(context, command.game_board_etid());
    return board ? FindOrNull(*board->mutable_board_word_states(), command.key()) : nullptr;
}

void StampInteraction(CommandContext& context) {
    (*context.Player.Record().mutable_client_timers())[QuibboInteractTimer] = ToUnixSeconds(context.CommandTime);
}

// The refusals that several commands share. Each refuses in its own words.

game::QuibboBoardState& RequireBoard(CommandContext& context, int gameBoardEtid) {
    // `Refuse` has to leave the function, because the pointer is dereferenced right after the
    // test. The same holds for the other `Require` helpers.
    game::QuibboBoardState* const board = FindBoard(context, gameBoardEtid);
    if (!board) {
        Refuse("No board state for {}", ET::GetName(gameBoardEtid));
    }
    return *board;
}

/// The word that the command names, whose change counts as an interaction.
game::QuibboBoardWordState& RequireWord(const auto& command, CommandContext& context) {
    if (!FindBoard(context, command.game_board_etid())) {
        Refuse("No BoardState for {}", ET::GetName(command.game_board_etid()));
    }
    game::QuibboBoardWordState* const word = FindWord(command, context);
    if (!word) {
        Refuse("No BoardWordState for {} Key {}", ET::GetName(command.game_board_etid()), command.key());
    }
    // Stamped after both checks, so that a refused command leaves the timer as it was.
    StampInteraction(context);
    return *word;
}

/// One of the choices, drawn on the player's default stream, which goes on with the saved player.
template <class Choices>
const auto& DrawOne(const Choices& choices, CommandContext& context) {
    // `choices` must not be empty, since a roll from 0 up to a size of 0 has no value to give; the
    // callers test for that first. A call moves the stream on, so adding, dropping or reordering
    // draws changes the ones that follow.
    return At(choices, context.Player.Random().RollExclusive(0, static_cast<int>(choices.size())));
}

/// The same for the commands that measure play time.
game::QuibboBoardWordState& RequireTimedWord(const auto& command, CommandContext& context) {
    // Tested here just to refuse in other words; `RequireWord` then repeats the lookup and stamps
    // the interaction.
    if (!FindWord(command, context)) {
        Refuse(FindBoard(context, command.game_board_etid()) ? "no board word state" : "no board state");
    }
    return RequireWord(command, context);
}

// Adds the time since `last_start_time` to the total. With 5000 ms booked and a start 2.5 seconds
// before `now`, the total becomes 7500. Clearing `is_timing` makes a second call do nothing, so
// leaving a board and finishing its word can both close the stretch, in either order, without
// counting it twice.
void CloseStretch(game::QuibboBoardWordState& word, DateTime now) {
    if (word.is_timing()) {
        const int stretch = TruncateToInt((now - ToDateTime(word.last_start_time())).TotalMilliseconds());
        word.set_play_time_ms(WrappingAdd(word.play_time_ms(), stretch));
        word.set_is_timing(false);
    }
}

void StoreEasyIndex(game::Player& record, int index) {
    // A shared state made here would give `hard_index` its default of 0, which as an index names
    // the first entry, so it is set to -1. A state that exists already keeps its value.
    if (!record.has_quibbo_shared_state()) {
        record.mutable_quibbo_shared_state()->set_hard_index(-1);
    }
    record.mutable_quibbo_shared_state()->set_easy_index(index);
}

// Counts from the local calendar date, so the hour of a win makes no difference. The expiry is
// stored as a local date, which is why `QuibboKeepStreakCommand` compares it with local time.
void RenewStreak(game::QuibboStreakState& streak, DateTime now) {
    *streak.mutable_streak_expires_after() =
        FromDateTime(now.ToLocalTime().Date().AddDays(StreakLastsDays), game::DateType_Local);
}

/// The first time, the shared streak takes over from the one that the board counted for itself.
void AdvanceStreak(CommandContext& context, const game::QuibboBoardStats& boardStats, bool correct) {
    game::Player& record = context.Player.Record();
    // Read before `mutable_quibbo_streak_state` below, which creates the state: after that the
    // presence test would hold and the board's count would be passed over. With a board streak of
    // 4 and no shared state, a correct word starts the shared streak at 5.
    const int current =
        record.has_quibbo_streak_state() ? record.quibbo_streak_state().current_streak() : boardStats.win_streak();
    game::QuibboStreakState& streak = *record.mutable_quibbo_streak_state();
    if (correct) {
        streak.set_current_streak(current + 1);
        RenewStreak(streak, context.CommandTime);
    } else {
        // The broken streak is put aside for `QuibboKeepStreakCommand` to bring back, and the
        // expiry stays as it was. A streak of 7 becomes previous 7 and current 0; a second loss in
        // a row overwrites the 7 with 0.
        streak.set_prev_streak(current);
        streak.set_current_streak(0);
    }
}

/// Without a shared streak to mirror, the statistics count one of their own.
void AddWord(game::QuibboBoardStats& stats, const game::QuibboLogBoardStatsCommand& word,
             std::optional<int> sharedStreak) {
    // Raised before the average below divides by it, so the divisor is at least 1 even for the
    // first word.
    stats.set_words_played(stats.words_played() + 1);
    // A shared streak is copied as it stands, because finishing the word is what moves it.
    stats.set_win_streak(sharedStreak.value_or(word.completed() ? stats.win_streak() + 1 : 0));
    if (!word.completed()) {
        return;
    }
    stats.set_words_completed(stats.words_completed() + 1);
    // Compared after the streak is updated, so that a record set by this very word counts.
    stats.set_win_streak_best(std::max(stats.win_streak(), stats.win_streak_best()));

    // Slot `num_guesses - 1` counts the words solved in that many guesses. The list grows with
    // zeros and does not shrink: with 3 slots, a word solved in 5 guesses makes it 5 long and
    // raises slot 4. A completed word must come with at least 1 guess for the index to be valid.
    auto& counts = *stats.mutable_completed_guess_counts();
    counts.Resize(std::max(counts.size(), word.num_guesses()), 0);
    ++At(counts, word.num_guesses() - 1);

    const int seconds = word.play_time_seconds();
    // Multiplied in 64 bits, because the average times the count can exceed an `int`. The division
    // drops the fraction.
    const std::int64_t earlierSeconds = std::int64_t{stats.play_time_avg()} * (stats.words_played() - 1);
    stats.set_play_time_avg(static_cast<int>((seconds + earlierSeconds) / stats.words_played()));
    // The first completed word sets the best time outright, because the initial 0 would otherwise
    // win the `std::min`.
    stats.set_play_time_best(stats.words_completed() == 1 ? seconds : std::min(seconds, stats.play_time_best()));
}

} // namespace

const game::QuibboBoardWordState* FindQuibboWord(const Player& player, int gameBoardEtid, int key) {
    const game::QuibboBoardState* const board = FindOrNull(player.Record().quibbo_board_states(), gameBoardEtid);
    return board ? FindOrNull(board->board_word_states(), key) : nullptr;
}

// A missing template and one without the component both answer null, and the callers differ in
// what they make of it: finishing a word fails, an extra guess has no surcharge, and the streak
// counts as off.
const game::QuibboFeatureComponent* FindQuibboFeature(const Player& player) {
    const game::EntityTemplate* const feature = player.GetEntityTemplateById(KnownETs::FeatureQuibbo);
    return feature && feature->components().has_quibbo_feature() ? &feature->components().quibbo_feature() : nullptr;
}

bool IsQuibboStreakEnabled(const Player& player, DateTime now) {
    const game::QuibboFeatureComponent* const feature = FindQuibboFeature(player);
    return feature && RequirementManager::CheckRequirements(feature->streak_feature_requirements(), player, now);
}

game::PlayerCommand QuibboStartBoardCommand::Create(const Args& args) {
    game::QuibboStartBoardCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_word(args.Word);
    command.set_key(args.Key);
    command.set_last_easy_index(args.LastEasyIndex);
    command.mutable_candidates()->Add(args.Candidates.begin(), args.Candidates.end());
    return InEnvelope(std::move(command));
}

// Both `[]` lookups create a missing entry, so this command can run on a board or key that has no
// state yet. On an existing key it replaces the word and drops the guesses, while fields that it
// does not set, such as `extra_guesses`, keep their values.
static CommandResult Execute(const game::QuibboStartBoardCommand& command, CommandContext& context) {
    auto& board = (*context.Player.Record().mutable_quibbo_board_states())[command.game_board_etid()];
    game::QuibboBoardWordState& word = (*board.mutable_board_word_states())[command.key()];
    StampInteraction(context);
    // A drawn word is trimmed and lowercased here; a word named by the command is stored as it
    // came.
    word.set_word(command.candidates().empty() ? command.word()
                                               : ToLower(Trim(DrawOne(command.candidates(), context))));
    word.set_date_offset(command.key());
    word.clear_guesses();
    *word.mutable_start_time() = ToTimestamp(context.CommandTime);
    if (command.last_easy_index() != QuibboStartBoardCommand::NoEasyIndex) {
        StoreEasyIndex(context.Player.Record(), command.last_easy_index());
    }
    return Ok();
}
GLIMMER_COMMAND(QuibboStartBoardCommand);

game::PlayerCommand QuibboSubmitWordCommand::Create(const Args& args) {
    game::QuibboSubmitWordCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_word(args.Word);
    command.set_key(args.Key);
    return InEnvelope(std::move(command));
}

// The limit is the board's guesses plus the word's extra ones: with 6 and 1, the seventh guess is
// stored and the eighth fails. The test runs before `RequireWord`, so a failed guess does not
// stamp the timer. A missing word slips past the test and is refused by `RequireWord`.
static CommandResult Execute(const game::QuibboSubmitWordCommand& command, CommandContext& context) {
    Log.Info("Executing SubmitWord command.");
    // A guess past the last one allowed is never booked, however it came to be sent.
    if (const game::QuibboBoardWordState* const word = FindWord(command, context);
        word &&
        word->guesses_size() >= BoardOf(context.Player, command.game_board_etid()).guesses() + word->extra_guesses()) {
        return Fail("No guesses left for {} Key {}", ET::GetName(command.game_board_etid()), command.key());
    }
    RequireWord(command, context).add_guesses(command.word());
    return Ok();
}
GLIMMER_COMMAND(QuibboSubmitWordCommand);

game::PlayerCommand QuibboRestartBoardCommand::Create(const Args& args) {
    game::QuibboRestartBoardCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    return InEnvelope(std::move(command));
}

// A board or word without state is no error here, so a repeated restart succeeds. Extra guesses
// and the finished mark go with the erased word; the board's statistics stay.
static CommandResult Execute(const game::QuibboRestartBoardCommand& command, CommandContext& context) {
    Log.Info("Executing RestartBoard command.");
    StampInteraction(context);
    if (game::QuibboBoardState* const board = FindBoard(context, command.game_board_etid())) {
        board->mutable_board_word_states()->erase(command.key());
    }
    return Ok();
}
GLIMMER_COMMAND(QuibboRestartBoardCommand);

game::PlayerCommand QuibboBoardEnterCommand::Create(const Args& args) {
    game::QuibboBoardEnterCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboBoardEnterCommand& command, CommandContext& context) {
    Log.Info("Executing StartBoard command.");
    // Entering again before an exit moves the start, and the time since the earlier start is not
    // added to the total.
    game::QuibboBoardWordState& word = RequireTimedWord(command, context);
    word.set_is_timing(true);
    *word.mutable_last_start_time() = ToTimestamp(context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(QuibboBoardEnterCommand);

game::PlayerCommand QuibboBoardExitCommand::Create(const Args& args) {
    game::QuibboBoardExitCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboBoardExitCommand& command, CommandContext& context) {
    Log.Info("Executing ExitBoard command.");
    CloseStretch(RequireTimedWord(command, context), context.CommandTime);
    return Ok();
}
GLIMMER_COMMAND(QuibboBoardExitCommand);

game::PlayerCommand QuibboBoardFinishedCommand::Create(const Args& args) {
    game::QuibboBoardFinishedCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    command.set_correct(args.Correct);
    command.mutable_win_rewards()->Add(args.WinRewards.begin(), args.WinRewards.end());
    command.set_celebration_choices(args.CelebrationChoices);
    return InEnvelope(std::move(command));
}

// The checks come before the first write, so a missing board, word or feature leaves the word
// unfinished and the streak untouched.
static CommandResult Execute(const game::QuibboBoardFinishedCommand& command, CommandContext& context) {
    Log.Info("Executing BoardFinished command.");
    const game::QuibboBoardState& board = RequireBoard(context, command.game_board_etid());
    game::QuibboBoardWordState* const word = FindWord(command, context);
    if (!word) {
        return Fail("No board word state for {} key {}", ET::GetName(command.game_board_etid()), command.key());
    }
    if (!FindQuibboFeature(context.Player)) {
        return Fail("no feature component");
    }
    game::QuibboBoardFinishedResult result;
    if (word->finished()) {
        return Ok(result);
    }
    StampInteraction(context);
    // Set before the streak, the draw and the rewards, so that the test above keeps a second
    // finish away from them. The open stretch of play time is closed here too, since a word can
    // end while the player is still on the board.
    word->set_finished(true);
    word->set_finishedcorrectly(command.correct());
    CloseStretch(*word, context.CommandTime);
    // The streak starts from the board's statistics as they were before this word, which
    // `QuibboLogBoardStatsCommand` adds later. In the reverse order, with a board streak of 4 and
    // no shared one, the log would make it 5 and this step 6. Boards with `random` set leave the
    // shared streak alone.
    if (!BoardOf(context.Player, command.game_board_etid()).has_random() &&
        IsQuibboStreakEnabled(context.Player, context.CommandTime)) {
        AdvanceStreak(context, board.board_stats(), command.correct());
    }
    result.set_booked(true);
    // With 3 choices the answer is 0, 1 or 2. A count of 0 draws nothing and leaves the random
    // stream where it was.
    if (command.celebration_choices() > 0) {
        result.set_celebration_choice(context.Player.Random().RollExclusive(0, command.celebration_choices()));
    }
    if (command.correct() && !command.win_rewards().empty()) {
        // Paid last: `word` and `board` point into the record of the player who receives the
        // grants, and neither is used after this.
        const GrantResult paid = GrantManager::ProcessGrants(command.win_rewards(), context.Player, context.CommandTime,
                                                             GrantContextType::QuibboDailyWin);
        for (const game::Grant& grant : GrantManager::GetFlattenedAndOtherGrants(paid.AllGrants)) {
            *result.add_grants() = grant;
        }
    }
    return Ok(result);
}
GLIMMER_COMMAND(QuibboBoardFinishedCommand);

game::PlayerCommand QuibboSetPowerUpLetterStateCommand::Create(const Args& args) {
    game::QuibboSetPowerUpLetterStateCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    command.set_letter(args.Letter);
    command.set_state(static_cast<int>(args.State));
    command.mutable_candidates()->Add(args.Candidates.begin(), args.Candidates.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboSetPowerUpLetterStateCommand& command, CommandContext& context) {
    Log.Info("Executing SetPowerUpLetterState command.");
    game::QuibboBoardWordState& word = RequireWord(command, context);
    // A letter that a power-up has marked already is drawn no more: the draws of one power-up, which run in one batch,
    // each take one that those before it left.
    std::vector<std::string> left;
    // Of the candidates a, e and r with e marked already, a and r are left to draw from.
    for (const std::string& candidate : command.candidates()) {
        if (!word.power_up_letter_states().contains(candidate)) {
            left.push_back(candidate);
        }
    }
    game::QuibboPowerUpDrawResult result;
    // Without candidates the command's own letter is used and nothing is rolled. When all
    // candidates are marked, the draw falls back to the full list and sets that letter's state
    // again, so that there is still a letter to answer.
    result.set_letter(command.candidates().empty() ? command.letter()
                      : left.empty()               ? DrawOne(command.candidates(), context)
                                                   : DrawOne(left, context));
    (*word.mutable_power_up_letter_states())[result.letter()] = command.state();
    return Ok(result);
}
GLIMMER_COMMAND(QuibboSetPowerUpLetterStateCommand);

game::PlayerCommand QuibboSetShownLetterCommand::Create(const Args& args) {
    game::QuibboSetShownLetterCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    command.set_letter_index(args.LetterIndex);
    command.set_guess_index(args.GuessIndex);
    command.mutable_candidate_indices()->Add(args.CandidateIndices.begin(), args.CandidateIndices.end());
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboSetShownLetterCommand& command, CommandContext& context) {
    Log.Info("Executing SetShownLetter command.");
    // The entry is appended first and filled in through the reference. Unlike the letter draw
    // above, this one does not leave out earlier results, so the same position can be added twice
    // if the candidates still hold it.
    game::QuibboShownLetter& shown = *RequireWord(command, context).add_shown_letters();
    shown.set_letter_index(command.candidate_indices().empty() ? command.letter_index()
                                                               : DrawOne(command.candidate_indices(), context));
    shown.set_guess_index(command.guess_index());
    game::QuibboPowerUpDrawResult result;
    result.set_letter_index(shown.letter_index());
    return Ok(result);
}
GLIMMER_COMMAND(QuibboSetShownLetterCommand);

game::PlayerCommand QuibboPurchaseExtraGuessCommand::Create(const Args& args) {
    game::QuibboPurchaseExtraGuessCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_key(args.Key);
    command.set_is_free(args.IsFree);
    return InEnvelope(std::move(command));
}

// The extra guesses gained so far pick the step in `extra_guess_costs`, and the last price holds
// from there on: with 50, 100 and 200, a word with 4 extras costs 200. Free ones count too, since
// they raise the same counter. A word without state is priced as one with no extras. The list must
// hold at least one price.
int QuibboPurchaseExtraGuessCommand::GetExtraWordCost(const Player& player, int gameBoardEtid, int key, DateTime now) {
    const auto& costs = BoardOf(player, gameBoardEtid).extra_guess_costs();
    const game::QuibboBoardWordState* const word = FindQuibboWord(player, gameBoardEtid, key);
    const int base = At(costs, std::min(word ? word->extra_guesses() : 0, costs.size() - 1));
    const game::QuibboFeatureComponent* const feature = FindQuibboFeature(player);
    // The player and the time that are asked, so that a command prices as the popup that offered it did.
    const game::QuibboVariantTuning* const variant =
        feature ? FirstPassing(feature->variant_tuning(), player, now) : nullptr;
    // A variant can raise the price but not lower it: on a base of 100, an increase of 25 gives
    // 125 and one of -25 leaves 100.
    return base + (variant ? std::max(variant->cost_increase(), 0) : 0);
}

static CommandResult Execute(const game::QuibboPurchaseExtraGuessCommand& command, CommandContext& context) {
    Log.Info("Executing PurchaseExtraGuess command.");
    // A missing word skips the payment, so that `RequireWord` below refuses it before coins have
    // been taken. The price is read before the counter rises, because afterwards it would be that
    // of the next guess.
    if (!command.is_free() && FindWord(command, context)) {
        const int cost = QuibboPurchaseExtraGuessCommand::GetExtraWordCost(context.Player, command.game_board_etid(),
                                                                           command.key(), context.CommandTime);
        if (context.Player.GetCoins(context.CommandTime) < cost) {
            return Fail("Not enough coins");
        }
        context.Player.GrantResource(KnownETs::Coins, -cost, context.CommandTime, GrantContextType::QuibboBuyGuess);
    }
    game::QuibboBoardWordState& word = RequireWord(command, context);
    word.set_extra_guesses(word.extra_guesses() + 1);
    return Ok();
}
GLIMMER_COMMAND(QuibboPurchaseExtraGuessCommand);

game::PlayerCommand QuibboKeepStreakCommand::Create(const Args& args) {
    game::QuibboKeepStreakCommand command;
    command.set_accepted(args.Accepted);
    command.set_coin_cost(args.CoinCost);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboKeepStreakCommand& command, CommandContext& context) {
    // Asked before `mutable_quibbo_streak_state`, which would create an empty state.
    if (!context.Player.Record().has_quibbo_streak_state()) {
        return Fail("null streak state");
    }
    game::QuibboStreakState& streak = *context.Player.Record().mutable_quibbo_streak_state();
    // Winning a word or keeping a streak writes the expiry, so a state that a lost word created
    // has none yet.
    if (!streak.has_streak_expires_after()) {
        return Fail("no prev streak expiry");
    }
    // Declining clears both counts, so a later offer finds nothing to restore.
    if (!command.accepted()) {
        streak.set_prev_streak(0);
        streak.set_current_streak(0);
        return Ok();
    }
    if (command.coin_cost() > 0 && context.Player.GetCoins(context.CommandTime) < command.coin_cost()) {
        return Fail("not enough coins to keep streak");
    }
    // A lapsed streak that still counts takes the larger number: current 5 and previous 0 stay 5.
    // Otherwise the broken streak is added to what was won since: previous 7 and current 2 make 9.
    // With neither, the command fails before coins are taken.
    const bool expired = context.CommandTime.ToLocalTime() > ToDateTime(streak.streak_expires_after());
    if (expired && streak.current_streak() > 0) {
        streak.set_current_streak(std::max(streak.current_streak(), streak.prev_streak()));
    } else if (streak.prev_streak() > 0) {
        streak.set_current_streak(streak.current_streak() + streak.prev_streak());
    } else {
        return Fail("no previous streak to keep");
    }
    // Cleared so that the same broken streak cannot be added twice. Renewing from today is what
    // makes a lapsed streak run again.
    streak.set_prev_streak(0);
    RenewStreak(streak, context.CommandTime);
    if (command.coin_cost() > 0) {
        context.Player.GrantResource(KnownETs::Coins, -command.coin_cost(), context.CommandTime,
                                     GrantContextType::QuibboKeepStreak);
    }
    return Ok();
}
// Saved at once: a streak kept after a video outlasts a kill a moment later, and the video is not asked for again.
GLIMMER_COMMAND(QuibboKeepStreakCommand, CommandTraits{.Urgent = true});

game::PlayerCommand QuibboLogBoardStatsCommand::Create(const Args& args) {
    game::QuibboLogBoardStatsCommand command;
    command.set_game_board_etid(args.GameBoardEtid);
    command.set_completed(args.Completed);
    command.set_num_guesses(args.NumGuesses);
    command.set_play_time_seconds(args.PlayTimeSeconds);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::QuibboLogBoardStatsCommand& command, CommandContext& context) {
    Log.Info("Executing LogBoardStats command.");
    game::QuibboBoardState& board = RequireBoard(context, command.game_board_etid());
    game::Player& record = context.Player.Record();
    std::optional<int> sharedStreak;
    // While the streak feature is off, an existing shared streak is not mirrored, and the
    // statistics count for themselves.
    if (record.has_quibbo_streak_state() && IsQuibboStreakEnabled(context.Player, context.CommandTime)) {
        sharedStreak = record.quibbo_streak_state().current_streak();
    }
    StampInteraction(context);
    // The two sets take the same word but keep separate counts: without a shared streak, a win
    // turns a board streak of 2 and an overall one of 6 into 3 and 7.
    AddWord(*board.mutable_board_stats(), command, sharedStreak);
    AddWord(*record.mutable_quibbo_global_board_stats(), command, sharedStreak);
    return Ok();
}
GLIMMER_COMMAND(QuibboLogBoardStatsCommand);

} // namespace glimmer
