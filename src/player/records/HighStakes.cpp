/*
 * Keeps a bounded trail of text lines in a high-stakes record, and finds the record's matches by
 * id for reading or for changing in place.
 */
#include "player/records/HighStakes.h"

#include "common/Containers.h"
#include "common/Culture.h"

namespace glimmer {
namespace {

constexpr int MaxAuditLines = 200;

} // namespace

void Init(game::HighStakesState& state, DateTime at) {
    RecordAuditTrail(state, "Initialized State", at);
}

void RecordAuditTrail(game::HighStakesState& state, std::string_view message, DateTime at) {
    state.add_audit_trail(fmt::format("{} - {}", Culture::Current().DateAndTime(at), message));
    // Trimmed after the add, so the new line stays: the 201st pushes out the first.
    TrimOldest(*state.mutable_audit_trail(), MaxAuditLines);
}

const game::HighStakesMatchState* GetMatchState(const game::HighStakesState& state, std::string_view matchId) {
    return FindOrNull(state.matches(), matchId);
}

game::HighStakesMatchState* GetMatchState(game::HighStakesState& state, std::string_view matchId) {
    return FindOrNull(*state.mutable_matches(), matchId);
}

} // namespace glimmer
