/*
 * Looks up, creates and replaces the single duel journey run kept in the player's record. The
 * lookups compare the saved run's event id with the requested one, and the two fallbacks build a
 * fresh run from the tuning that fits the player's spending. They differ in where that run goes:
 * into the record or into the caller's scratch.
 */
#include "game/dueljourney/DuelJourneyRuns.h"

#include "content/KnownETs.h"
#include "player/Player.h"

namespace glimmer::DuelJourneyRuns {

const game::DuelJourneyLocalComponent& Tuning(const Player& player) {
    // One cent is enough: a total of 0 picks the non-payer tuning, 1 or more the other.
    const int etid = player.GetTotalLifetimeSpendCents() >= 1 ? KnownETs::DuelJourneyLocalTuning
                                                              : KnownETs::DuelJourneyNonPayerTuning;
    return player.RequireEntityTemplate(etid).components().duel_journey_local();
}

game::DuelJourneyLocalState NewRun(const Player& player, int64_t eventId) {
    game::DuelJourneyLocalState run;
    run.set_event_id(eventId);
    run.set_lives_left(Tuning(player).lives());
    run.set_lives_total(Tuning(player).lives());
    // Left unset, the field would read 0, which looks like a real index.
    run.set_config_index(-1);
    return run;
}

game::DuelJourneyLocalState* Stored(Player& player, int64_t eventId) {
    game::Player& record = player.Record();
    // An absent message reads as defaults with event id 0, so without the presence test a request
    // for id 0 would match it.
    return record.has_duel_journey_local_state() && record.duel_journey_local_state().event_id() == eventId
               ? record.mutable_duel_journey_local_state()
               : nullptr;
}

const game::DuelJourneyLocalState* Stored(const Player& player, int64_t eventId) {
    const game::Player& record = player.Record();
    return record.has_duel_journey_local_state() && record.duel_journey_local_state().event_id() == eventId
               ? &record.duel_journey_local_state()
               : nullptr;
}

game::DuelJourneyLocalState& StoredOrNew(Player& player, int64_t eventId, game::DuelJourneyLocalState& scratch) {
    if (game::DuelJourneyLocalState* stored = Stored(player, eventId)) {
        return *stored;
    }
    // Returning before the assignment below keeps another event's saved run from being
    // overwritten.
    if (eventId == 0) {
        scratch = NewRun(player, eventId);
        return scratch;
    }
    *player.Record().mutable_duel_journey_local_state() = NewRun(player, eventId);
    return *player.Record().mutable_duel_journey_local_state();
}

game::DuelJourneyLocalState& StoredOrScratch(Player& player, int64_t eventId, game::DuelJourneyLocalState& scratch) {
    if (game::DuelJourneyLocalState* stored = Stored(player, eventId)) {
        return *stored;
    }
    // Changes made through this reference are lost unless the caller stores them.
    scratch = NewRun(player, eventId);
    return scratch;
}

} // namespace glimmer::DuelJourneyRuns
