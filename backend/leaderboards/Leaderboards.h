#pragma once

#include "backend/core/Call.h"

#include <string>
#include <string_view>

namespace glimmer::backend::leaderboards {

void CreateTables(Database& db);

/// The board of an event's scores: "{event id}-{score name}-Score". Only the event service writes to one.
std::string EventBoard(std::int64_t eventId, std::string_view scoreName);
bool IsEventBoard(std::string_view board);

/// Puts the player's score on the board, replacing the one there.
void Record(const Call& call, const std::string& board, PlayerId player, std::int64_t score);

/// Forgets the player's scores on every board.
void Erase(Database& db, PlayerId player);

} // namespace glimmer::backend::leaderboards
