/*
 * Reads the score changes that a match would bring, keyed first by the possible winner and then by
 * the player affected. It is all or nothing: one bad entry at either level discards the whole, so
 * a caller never sees half a table.
 */
#include "services/matches/MatchStakes.h"

#include "common/Parse.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"MatchStakes"};

std::optional<MatchOutcome> ParseOutcome(const Json& raw, int64_t winningPlayer) {
    const Json* results = SafeGetDict(raw, "Results");
    if (!results) {
        Log.Error("Outcome had no results");
        return std::nullopt;
    }
    MatchOutcome outcome{.WinningPlayer = winningPlayer};
    // Under winner 42, the entry "7": {"BaseScore": 1180, "Delta": -15} becomes `Results[7]`, with
    // 7 repeated in `Player`.
    for (const auto& [key, result] : results->items()) {
        const auto player = TryParseLong(key);
        if (!player) {
            Log.Error("Failed to parse player id on result");
            return std::nullopt;
        }
        if (!result.is_object()) {
            Log.Error("Failed to convert outcome per player data");
            return std::nullopt;
        }
        outcome.Results[*player] = {*player, SafeGetInt(result, "BaseScore"), SafeGetInt(result, "Delta")};
    }
    return outcome;
}

} // namespace

// An empty object gives stakes without outcomes, which differs from the empty optional of a
// failure.
std::optional<MatchStakes> MatchStakes::Parse(const Json& raw) {
    MatchStakes stakes;
    for (const auto& [key, value] : raw.items()) {
        const auto winner = TryParseLong(key);
        if (!winner) {
            Log.Error("Failed to parse player id on outcome");
            return std::nullopt;
        }
        if (!value.is_object()) {
            Log.Error("Failed to convert outcome to dictionary");
            return std::nullopt;
        }
        auto outcome = ParseOutcome(value, *winner);
        if (!outcome) {
            Log.Error("Failed to parse outcome");
            return std::nullopt;
        }
        stakes.Outcomes[*winner] = std::move(*outcome);
    }
    return stakes;
}

} // namespace glimmer
