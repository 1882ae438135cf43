#pragma once

#include "engine/core/Task.h"

namespace glimmer {

/// Shows a rewarded video, and tells whether it was watched to the end.
Task<bool> WatchQuibboVideo(std::string source);

bool HasCoins(int amount);

/// For a player who is short of coins. Finishes when the offer has closed.
Task<> OfferMoreCoins(std::string statsSource);

} // namespace glimmer
