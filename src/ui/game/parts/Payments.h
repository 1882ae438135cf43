#pragma once

#include "engine/core/Task.h"

#include <string>

// The two ways in which a player comes by what a turn's extras cost. `source` names the extra in reports.
namespace glimmer {

/// Shows a rewarded video, and tells whether it earned its reward.
Task<bool> WatchVideo(std::string source, bool trySkipIts);

/// For a player who cannot pay this price in gems.
void OfferGems(int price, const std::string& source);

} // namespace glimmer
