/*
 * Lets a test act for another player beside the one signed in to the game. A separate social
 * client signs in with its own session, and moves are written into a match state that is sent as
 * JSON through that client. One helper passes the turn with a new word, the other only updates the
 * stored match.
 */
#include "support/game/SecondPlayer.h"

#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/Json.h"
#include "common/ProtoJson.h"
#include "game/rules/MatchState.h"
#include "services/account/UserAccountManager.h"
#include "services/matches/MatchManager.h"
#include "support/Stepping.h"

namespace glimmer::test {

std::shared_ptr<SocialManager> SignInBeside(const ServiceSession& session) {
    const auto client = std::make_shared<SocialManager>();
    // The clock and the account manager are the game's own; the session is what sets this client
    // apart.
    const auto result = Await(client->Init({.Session = session,
                                            .DeviceLanguage = "EN",
                                            .TimeProvider = ServiceLocator::Time.Shared(),
                                            .AccountManager = ServiceLocator::UserAccountManager.Shared()}));
    if (!result.Successful) {
        throw std::runtime_error("The second player could not sign in");
    }
    return client;
}

game::MatchGameState WithWordOf(game::MatchGameState state, std::int64_t player, int score, int slot) {
    // Adds the player if the match does not list them yet, so that the lookup below finds an
    // entry.
    if (!GetPlayer(state, player)) {
        state.add_players()->set_player_id(player);
    }
    game::MatchGamePlayer& mover = *GetPlayer(state, player);
    mover.set_score(mover.score() + score);
    // Counted before the turn is added: a player with two turns gets round 3. Counting afterwards
    // would give 4.
    const int round = GetNumTurnsForPlayer(state, player) + 1;
    game::MatchGameStateTurn& turn = *state.add_turns();
    turn.set_round_number(round);
    turn.set_player_id(player);
    turn.set_word_slot_index(slot);
    // The same word whatever the slot and score; the score is the caller's and is not worked out
    // from the word.
    turn.set_word("hop");
    turn.set_score(score);
    return state;
}

bool PlayWordBeside(SocialManager& social, game::MatchGameState state, std::int64_t player, int score, int slot) {
    // The caller's copy stays without the word, so passing that copy again would build on the old
    // score and round.
    state = WithWordOf(std::move(state), player, score, slot);
    const std::string matchId = state.match_id();
    return Await(
               social.Matches()->PassTurn({.MatchId = matchId, .SerializedGameState = ToJsonText(ToProtoJson(state))}))
        .Successful;
}

bool KeepTurnBeside(SocialManager& social, const game::MatchGameState& state) {
    return Await(social.Matches()->UpdateMatchState(state.match_id(), ToJsonText(ToProtoJson(state)))).Successful;
}

} // namespace glimmer::test
