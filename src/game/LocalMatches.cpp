/*
 * Builds a service-style match between the local player and the bot from a match stored on the
 * device, and names the mode and league action of journey matches.
 */
#include "game/LocalMatches.h"

#include "base/GameState.h"
#include "commands/match/LocalMatchCommands.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr std::int64_t Nobody = -1;

bool IsJourney(const game::LocalMatch& localMatch) {
    return localMatch.local_match_type() == game::LocalMatchType::DuelJourney;
}

} // namespace

MatchPtr ToMatch(const game::LocalMatch& localMatch) {
    const std::int64_t me = GameState::Player->Id();
    auto match = std::make_shared<Match>();
    match->UniqueId = localMatch.unique_id();
    match->Status = localMatch.status();
    match->DeserializedGameState = localMatch.game_state();
    match->ActivePlayer = localMatch.is_player_turn() ? me : LocalBotId;
    match->IsBotMatch = true;
    match->LastMoveOn = localMatch.last_move_on();
    match->Conceded = localMatch.conceded();
    // Only the local player is ever named as conceding; the bot never is.
    match->ConcededBy = localMatch.conceded() ? me : Nobody;
    match->FormatName = FormatConfiguration::DefaultName;
    match->Players = {me, LocalBotId};
    match->LocalMatch = localMatch;
    // An unfinished match keeps its winners unset. A concession gives the win to the bot whatever
    // the score, so the game state is asked only when nobody conceded.
    if (match->IsComplete()) {
        match->WinningPlayers = {localMatch.conceded() ? LocalBotId : GetWinningPlayer(localMatch.game_state())};
    }
    return match;
}

std::string GetMode(const game::LocalMatch& localMatch) {
    return IsJourney(localMatch) ? "duel_journey" : "";
}

std::string GetLeagueActionKey(const game::LocalMatch& localMatch) {
    return IsJourney(localMatch) ? "DuelJourney" : "";
}

} // namespace glimmer
