#pragma once

#include "backend/core/Call.h"

#include <functional>
#include <optional>
#include <vector>

/// The boards of the team events: the scores that each player made for a team, the board of my team's members and
/// the board of the teams. A score counts for the team the player was in when it was made.
namespace glimmer::backend::teamevents {

/// How a member's scores make the team's: the best game of each, or the sum of all.
enum class Counting { Best, Total };

/// One row of a board: a player on the members' board, a team on the teams' board.
struct Row {
    std::int64_t Id = 0;
    std::int64_t Score = 0;
};

/// A bot's score in the event at the call's time; 0 while it has none.
using BotScores = std::function<std::int64_t(PlayerId bot)>;

void CreateTables(Database& db);

/// Books a change of the player's own score in the event for the team they are in now: the best game replaces a
/// lower one, a total grows by what the player's own total grew. Refused for a player in no team.
void RecordScore(Call& call, std::int64_t eventId, Counting counting, std::int64_t before, std::int64_t after);

/// My team's members, best first: their scores for my team, a bot's its own. Empty without a team.
std::vector<Row> MembersBoard(Call& call, std::int64_t eventId, const BotScores& botScores);
/// The teams with a score, best first, and the place of mine from 0 (-1 when it is not on the board).
std::vector<Row> TeamsBoard(Call& call, std::int64_t eventId, const BotScores& botScores, std::int64_t& myPosition);

void Erase(Database& db, PlayerId player);
/// Forgets the scores made for a team that is no more.
void EraseTeam(Database& db, std::int64_t teamId);

} // namespace glimmer::backend::teamevents
