#pragma once

#include "backend/matches/Match.h"

#include <optional>

namespace glimmer::backend::matches {

void CreateTables(Database& db);
/// At start-up: takes the finished matches of deleted accounts out of their lists.
void ForgetTheDeparted(Database& db);

/// The format of that name, or the first for an empty name; refuses an unknown one.
const MatchFormat& Format(const Settings& settings, const std::string& name);

/// A new match with the caller in the first seat and to move. Like every change, it lasts only once saved.
Match Begin(Call& call, const std::string& formatName);
/// Gives the second seat to a player or a bot; refuses a bot to a creator who keeps as many bot matches running as
/// they may.
void Seat(Call& call, Match& match, PlayerId opponent);
/// One of the caller's listed matches, expired first if its time is up. Anyone else's, or one that the caller has
/// cleared away, is refused as if it did not exist.
Match Load(Call& call, const std::string& id);
/// Stores the match and tells the caller's opponent, once they have a part in it. A finished match may push another
/// out of its players' lists.
void Save(Call& call, const Match& match);
/// Lists a saved match for a player who sits down in it before its first move, which a challenged player would not
/// see until then: its board is written, so their client has nothing to start.
void ShowTo(Database& db, const Match& match, PlayerId player);
/// Any player's match, as stored, unless it has finished. Not for answers: it is not necessarily the caller's.
std::optional<Match> FindRunning(Database& db, const std::string& id);

/// Other players' matches that wait for an opponent in the queue, longest first.
std::vector<Match> Waiting(const Call& call, const std::string& queue);
std::vector<std::string> RunningIds(Database& db, PlayerId player);
/// The player's running matches but for the challenges that others have sent them and that they have not answered:
/// what counts against their own limit.
std::int64_t OwnRunningCount(Database& db, PlayerId player);
/// The challenges from the challenger that the challenged player has not answered yet, shown to them or not.
std::int64_t UnansweredChallenges(Database& db, PlayerId challenger, PlayerId challenged);
bool HasRoomForBotMatch(const Call& call, PlayerId player);
/// Whether the match is kept and in the player's list: only then may they change it, its state or its chat.
bool IsListedBy(Database& db, const std::string& id, PlayerId player);
/// Takes the caller's finished matches out of their list, and deletes those that no list shows any more.
void HideFinished(Call& call);

/// Whether the time allowed for the next move has run out.
bool IsOverdue(const Call& call, const Match& match);
/// Ends the match and settles the ratings; the winner is `Match::Nobody` for a draw.
void Finish(Call& call, Match& match, PlayerId winner);
void Concede(Call& call, Match& match, PlayerId loser);
/// For a player who is gone: concedes what they play, and takes all their matches out of their list.
void Erase(Call& call);
void AddMessage(Match& match, MatchMessage message);

/// The match as the caller is sent it, with their own storage addresses and chat membership.
Json Describe(const Call& call, const Match& match);
/// The "MatchState" object: the formats, the caller's state, their matches and the opponents' profiles.
Json DescribeState(Call& call);

} // namespace glimmer::backend::matches
