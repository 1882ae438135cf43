/*
 * Keeps bot matches inside the player's record, from creation through submitted turns to
 * completion or concession. Creating a match stores it in a map under its unique id, and the later
 * commands look it up there by that id and change it in place. A match must therefore be created
 * before a turn or a concession can reach it. All three commands stamp the time of the last move.
 */
#include "commands/match/LocalMatchCommands.h"

#include "commands/Command.h"
#include "commands/match/Statistics.h"
#include "common/Containers.h"
#include "services/matches/Match.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LocalMatchCommands"};

// The dereference at the end relies on Refuse not returning for an unknown id. The reference
// points into the record's map, so changes made through it need no storing back.
game::LocalMatch& RequireLocalMatch(Player& player, const std::string& matchId) {
    game::LocalMatch* match = FindOrNull(*player.Record().mutable_local_matches(), matchId);
    if (!match) {
        Refuse("Could not find local match with id {}", matchId);
    }
    return *match;
}

// Uses the command's own time, not the clock at the moment of execution.
void StampMove(game::LocalMatch& match, const CommandContext& context) {
    match.set_last_move_on(ToUnixSeconds(context.CommandTime));
}

CommandResult Execute(const game::CreateLocalMatchCommand& command, CommandContext& context) {
    Log.Info("Executing CreateLocalMatch command.");
    // Built aside and moved into the map whole, so an earlier match of this id leaves no turn
    // count or conceded flag behind.
    game::LocalMatch match;
    match.set_unique_id(command.unique_id());
    match.set_local_match_type(command.type());
    match.set_status(Match::MatchStatus_InProgress);
    match.set_is_player_turn(true);
    match.set_opponent_icon(command.opponent_icon());
    match.set_opponent_name(command.opponent_name());
    match.set_event_id(command.event_id());
    match.set_bot_difficulty_etid(command.bot_difficulty_etid());
    StampMove(match, context);

    *match.mutable_game_state() = command.game_state();
    // Seats are appended to the players the given state already has. A state without players ends
    // up with the player at index 0 and the bot, id -1, at index 1.
    for (const std::int64_t playerId : {context.Player.Id(), LocalBotId}) {
        game::MatchGamePlayer& seat = *match.mutable_game_state()->add_players();
        seat.set_player_id(playerId);
        // Called for its effect: it makes the booster message present, though still empty.
        seat.mutable_extra_booster_data();
    }
    (*context.Player.Record().mutable_local_matches())[command.unique_id()] = std::move(match);
    // An abandoned game of the same id must not pass its rack and round, nor the bot's letters, on to this one.
    context.Player.Record().mutable_player_turn_states()->erase(command.unique_id());
    context.Player.Record().mutable_bot_letters_used()->erase(command.unique_id());
    return Ok();
}

// The submitted state replaces the stored one whole, including the seats added at creation, so it
// must bring the players itself.
CommandResult Execute(const game::MatchLocalSubmitTurnCommand& command, CommandContext& context) {
    Log.Info("Executing MatchLocalSubmitTurn command.");
    // Looked up first, so that an unknown id is refused before the match or the turn statistics
    // change.
    game::LocalMatch& match = RequireLocalMatch(context.Player, command.match_id());
    *match.mutable_game_state() = command.gamestate();
    match.set_turn_count(match.turn_count() + 1);
    StampMove(match, context);
    // An unfinished turn leaves the status as it was; nothing here sets it back to in progress.
    if (command.is_complete()) {
        match.set_status(Match::MatchStatus_Complete);
    }
    CountTurn(context.Player.Record());
    return Ok();
}

// Ends the match with the same status as one played out, so only the conceded flag tells them
// apart. The game state and the turn count stay as the last turn left them.
CommandResult Execute(const game::MatchLocalConcedeCommand& command, CommandContext& context) {
    Log.Info("Executing MatchLocalConcede command.");
    game::LocalMatch& match = RequireLocalMatch(context.Player, command.match_id());
    match.set_status(Match::MatchStatus_Complete);
    match.set_conceded(true);
    StampMove(match, context);
    return Ok();
}

GLIMMER_COMMAND(CreateLocalMatchCommand);
GLIMMER_COMMAND(MatchLocalSubmitTurnCommand);
GLIMMER_COMMAND(MatchLocalConcedeCommand);

} // namespace

game::PlayerCommand CreateLocalMatchCommand::Create(const Args& args) {
    game::CreateLocalMatchCommand command;
    command.set_unique_id(args.UniqueId);
    command.set_type(args.Type);
    *command.mutable_game_state() = args.GameState;
    command.set_opponent_name(args.OpponentName);
    command.set_opponent_icon(args.OpponentIcon);
    command.set_event_id(args.EventId);
    command.set_bot_difficulty_etid(args.BotDifficultyEtid);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchLocalSubmitTurnCommand::Create(const Args& args) {
    game::MatchLocalSubmitTurnCommand command;
    command.set_match_id(args.MatchId);
    *command.mutable_gamestate() = args.GameState;
    command.set_is_complete(args.IsComplete);
    return InEnvelope(std::move(command));
}

game::PlayerCommand MatchLocalConcedeCommand::Create(const std::string& matchId) {
    game::MatchLocalConcedeCommand command;
    command.set_match_id(matchId);
    return InEnvelope(std::move(command));
}

} // namespace glimmer
