#pragma once

#include "services/matches/Match.h"

#include <string>

namespace glimmer {

/// Presents a match of the device as one of the service. The record is a copy: only commands change the stored match.
MatchPtr ToMatch(const game::LocalMatch& localMatch);

// Empty unless the match belongs to the duel journey.
std::string GetMode(const game::LocalMatch& localMatch);
std::string GetLeagueActionKey(const game::LocalMatch& localMatch);

} // namespace glimmer
