/*
 * Scales values by engagement factors and derives a few activity figures from the record. A factor
 * is looked up in _record first, computed from its template if absent, and then stored by a queued
 * command, so even the const getters here can cause a write.
 */
#include "player/Player.h"

#include "commands/account/EngagementCommands.h"
#include "common/Containers.h"
#include "common/Json.h"
#include "common/ProtoJson.h"
#include "content/EngagementMod.h"
#include "content/KnownETs.h"
#include "simulation/Enqueue.h"

#include <numeric>

namespace glimmer {

std::optional<float> Player::TryGetEngagementModValue(int engagementModEtid, const std::string& uniqueValueId,
                                                      bool forceRefresh) const {
    // The stored value is found by uniqueValueId alone. Two modifiers that share an id also share
    // whichever value was stored first, until a refresh or a clear.
    if (const float* stored = FindOrNull(_record.engagement_mod_values(), uniqueValueId); stored && !forceRefresh) {
        return *stored;
    }
    const game::EntityTemplate* modifier = GetEntityTemplateById(engagementModEtid);
    if (!modifier || !modifier->components().has_engagement_mod()) {
        return std::nullopt;
    }
    const std::optional<float> value = TryGetValue(modifier->components().engagement_mod());
    // A failed computation stores nothing, so the next call tries again. After a failed forced
    // refresh the earlier value stays in the record, though this call returns nothing.
    if (value) {
        WrapErrors(Enqueue(SetEngagementModValueCommand::Create({.Id = uniqueValueId, .Value = *value})));
    }
    return value;
}

void Player::ForceRefreshEngagementModValue(int engagementModEtid, const std::string& uniqueValueId) const {
    TryGetEngagementModValue(engagementModEtid, uniqueValueId, true);
}

int Player::GetValueModifiedByEngagement(int baseValue, int engagementModEtid, const std::string& uniqueValueId) const {
    const std::optional<float> factor = TryGetEngagementModValue(engagementModEtid, uniqueValueId);
    // A factor of 1.25 turns a base of 7 into 8.75, rounded to 9. Without a factor the base is
    // returned unchanged.
    return factor ? RoundToInt(*factor * static_cast<float>(baseValue)) : baseValue;
}

float Player::GetValueModifiedByEngagement(float baseValue, int engagementModEtid,
                                           const std::string& uniqueValueId) const {
    return TryGetEngagementModValue(engagementModEtid, uniqueValueId).value_or(1) * baseValue;
}

// The id is taken by value so that the coroutine owns it while it is suspended.
Task<> Player::ClearEngagementModValue(std::string uniqueValueId) {
    co_await Enqueue(ClearEngagementModValueCommand::Create(uniqueValueId));
}

int Player::GetAverageDailyTurns() const {
    const auto& days = _record.recent_days_turns_played();
    // With no recent days there is nothing to divide by, so the current daily count stands in.
    // Days of 10, 15 and 12 turns give 37 / 3, rounded to 12.
    if (days.empty()) {
        return _record.daily_turns_completed();
    }
    const int turns = std::accumulate(days.begin(), days.end(), 0, WrappingAdd);
    return RoundToInt(static_cast<float>(turns) / static_cast<float>(days.size()));
}

Json Player::GenerateMetadata(DateTime currTime) const {
    Json metadata;
    // The base of 1 selects the int overload, so the score is the rounded factor: 3.4 gives 3, and
    // no factor gives 1.
    metadata["ProgressionScore"] = GetValueModifiedByEngagement(1, KnownETs::FeatureHighScoreEvent, "eng_bucket");
    metadata["Coins"] = GetCoins(currTime);
    metadata["XpLevel"] = PlayerLevel();
    if (_record.has_player_stats()) {
        metadata["MatchStats"] = ToProtoJson(_record.player_stats());
    }
    return metadata;
}

} // namespace glimmer
