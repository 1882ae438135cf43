#pragma once

#include "engine/core/Task.h"

#include <string>

// The two ways in which a player comes by what a turn's extras cost. `source` names the extra in reports.
namespace glimmer {

/// Shows a rewarded video, and tells whether it earned its reward.
Task<bool> WatchVideo(std::string source, bool trySkipIts);

/// Opens the shop for a player who has too few gems. `source` names what was wanted, for reports.
void OfferGems(const std::string& source);

} // namespace glimmer
