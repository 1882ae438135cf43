#pragma once

#include "schema/event_state.pb.h"
#include "schema/tuning_match.pb.h"

#include <cstdint>

// The player's one saved run of the duel journey, and the tuning that a new run starts from. The manager and the
// journey's commands share these.
namespace glimmer {

class Player;

namespace DuelJourneyRuns {

/// The tuning for players who have spent money, and the one for those who never have.
const game::DuelJourneyLocalComponent& Tuning(const Player& player);

/// A fresh run of the event: no progress, full lives, no layout chosen.
game::DuelJourneyLocalState NewRun(const Player& player, int64_t eventId);

/// The stored run when it belongs to the event, else null.
game::DuelJourneyLocalState* Stored(Player& player, int64_t eventId);
const game::DuelJourneyLocalState* Stored(const Player& player, int64_t eventId);

/// The stored run of the event, or a new one that replaces the stored run of any other event. The id 0 stands for no
/// event, whose run is never stored: `scratch` then holds it.
game::DuelJourneyLocalState& StoredOrNew(Player& player, int64_t eventId, game::DuelJourneyLocalState& scratch);

/// The stored run of the event, or else a fresh run in `scratch` that is not saved.
game::DuelJourneyLocalState& StoredOrScratch(Player& player, int64_t eventId, game::DuelJourneyLocalState& scratch);

} // namespace DuelJourneyRuns
} // namespace glimmer
