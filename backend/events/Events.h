#pragma once

#include "backend/core/Call.h"

namespace glimmer::backend::events {

void CreateTables(Database& db);

/// The "EventInit" block of the social start-up: the caller's participant record, the catalog of running, coming
/// and recently ended events that the caller has not yet collected, and the boards of the events they are in.
Json DescribeInit(Call& call);

void Erase(Database& db, PlayerId player);

/// An event's board, best first, as the leaderboard service reads it; nothing for an event that does not exist.
std::optional<std::vector<std::pair<PlayerId, std::int64_t>>> Board(const Call& call, std::int64_t eventId);

} // namespace glimmer::backend::events
