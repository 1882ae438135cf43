#pragma once

#include "game/ZorbickGameManager.h"
#include "services/matches/Match.h"

// Plays duels in a running game without a screen, to test the rules or to get a match to where a screen's test begins.
// Whatever goes wrong throws.
namespace glimmer::test {

/// From now on the player's matches are ordinary ones.
void SkipFirstTimeMatches();

// Each gives the id of a new match, with the first rack dealt.
std::string StartBotDuel();
/// Quick play, which may give a person, a place in the queue or a bot.
std::string FindDuel();
std::string ChallengePlayer(int64_t playerId);

/// Does all that opening a match does, short of showing it.
void OpenDuel(const std::string& matchId);

MatchPtr Duel(const std::string& matchId);
game::MatchGameState DuelState(const std::string& matchId);
/// The letters on the rack, in alphabetical order.
std::string RackOf(const std::string& matchId);

/// What an `OrdinaryPlayer` would play, if anything.
std::optional<PlayedWord> FindGoodWord(const std::string& matchId);

/// Plays a good word, or skips when there is none. False when the turn could not be handed over.
bool PlayMyTurn(const std::string& matchId);
/// Plays until the opponent is to move or the match is over.
void PlayMyTurns(const std::string& matchId);
/// Skips until the opponent is to move or the match is over.
void PassMyTurns(const std::string& matchId);
/// Lets time pass until the bot has answered, unless the match is over.
void WaitForMyTurn(const std::string& matchId);

/// A new duel against a bot in which I play my turns, and then the bot gives up: a win, for the match end to show.
MatchPtr WinByConcession();

/// Plays a match against a bot to its end, and leaves it unresolved.
void PlayToTheEnd(const std::string& matchId);
/// `PlayToTheEnd`, and then resolves the match.
ZorbickGameManager::MatchRewards FinishDuel(const std::string& matchId);

} // namespace glimmer::test
