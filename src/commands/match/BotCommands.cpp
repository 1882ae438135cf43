/*
 * Applies what a bot does in a match to the player's record. Each Create fills a message and wraps
 * it in an envelope, and the Execute overload for that message later changes the record reached
 * through the command context. Letter counts are kept per match and reply delays per bot, while
 * the recent words, the delay index and the count of created matches are shared by the whole
 * record.
 */
#include "commands/match/BotCommands.h"

#include "commands/Command.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "common/Timestamps.h"

namespace glimmer {
namespace {

// The words lie on the record and not under a match id, so all matches share this cap.
constexpr int MaxRecentBotWords = 100;

CommandResult Execute(const game::MatchBotTurnSubmitCommand& command, CommandContext& context) {
    game::Player& record = context.Player.Record();
    // The first word of a match creates its entry here; booking the match's end or creating a
    // local match under the same id erases it.
    game::BotLettersUsed& used = (*record.mutable_bot_letters_used())[command.match_id()];
    for (const std::string& letter : SplitLetters(command.word())) {
        AddOrIncrement(*used.mutable_bot_letters(), letter, 1);
    }

    game::MatchBotTurnSubmitCommandResult result;
    result.set_bot_last_word_added(command.word());
    record.add_bot_last_words(command.word());
    // A command adds one word, so dropping one holds the cap: 100 words become 101, index 0 goes,
    // 100 remain. The result must copy the oldest word before the delete.
    if (record.bot_last_words_size() > MaxRecentBotWords) {
        result.set_bot_last_word_removed(record.bot_last_words(0));
        record.mutable_bot_last_words()->DeleteSubrange(0, 1);
    }
    return Ok(result);
}

CommandResult Execute(const game::SetBotDelayCommand& command, CommandContext& context) {
    game::BotDelayState& state = *context.Player.Record().mutable_bot_delay_state();
    // A second command for the same bot overwrites its delay and expiry. The expiry counts from
    // the command's time: a ttl of 60 ends 60 seconds after it.
    game::BotDelay& delay = (*state.mutable_bot_delay_states())[command.bot_id()];
    delay.set_delay_seconds(command.delay_seconds());
    *delay.mutable_delay_expiration() = ToTimestamp(context.CommandTime.AddSeconds(command.ttl_seconds()));
    // One index serves all bots, so a command for any of them moves it on.
    state.set_next_index(state.next_index() + 1);
    return Ok();
}

CommandResult Execute(const game::RecordBotMatchCreatedCommand&, CommandContext& context) {
    game::Player& record = context.Player.Record();
    record.set_bot_match_create_count(record.bot_match_create_count() + 1);
    return Ok();
}

GLIMMER_COMMAND(MatchBotTurnSubmitCommand);
GLIMMER_COMMAND(SetBotDelayCommand);
GLIMMER_COMMAND(RecordBotMatchCreatedCommand);

} // namespace

game::PlayerCommand MatchBotTurnSubmitCommand::Create(const Args& args) {
    game::MatchBotTurnSubmitCommand command;
    command.set_word(args.Word);
    command.set_match_id(args.MatchId);
    return InEnvelope(std::move(command));
}

game::PlayerCommand SetBotDelayCommand::Create(const Args& args) {
    game::SetBotDelayCommand command;
    command.set_bot_id(args.BotId);
    command.set_delay_seconds(args.DelaySeconds);
    command.set_ttl_seconds(args.TtlSeconds);
    return InEnvelope(std::move(command));
}

game::PlayerCommand RecordBotMatchCreatedCommand::Create() {
    return InEnvelope(game::RecordBotMatchCreatedCommand());
}

} // namespace glimmer
