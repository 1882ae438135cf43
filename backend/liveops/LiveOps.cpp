#include "backend/liveops/LiveOps.h"

namespace glimmer::backend::liveops {
namespace {

constexpr std::int64_t SecondsPerWeek = 7 * SecondsPerDay;

/// An operation that comes back at the same time each week.
struct WeeklyOperation {
    std::string_view TemplateName;
    /// Ids of its instances are this plus the number of the week, and stay below 2^31 for thousands of years.
    std::int64_t IdBase = 0;
    /// From the start of a week, which begins on a Thursday, 1 January 1970 having been one.
    std::int64_t StartsAfter = 0;
    std::int64_t Seconds = 0;
    /// Its effects, as the client reads them.
    const char* Effects = "[]";
};

/// Weekends of one and a half times the league points, from Friday 18:00 to Monday 06:00 UTC.
constexpr WeeklyOperation Operations[] = {
    {.TemplateName = "league_points_weekend",
     .IdBase = 710'000'000,
     .StartsAfter = SecondsPerDay + 18 * SecondsPerHour,
     .Seconds = 2 * SecondsPerDay + 12 * SecondsPerHour,
     .Effects = R"([{"EffectType": "LeaguePointsModifier",
                     "LeaguePointModifier": {"Multiplier": 1.5, "Actions": ["*"]}}])"},
};

Json Instance(const WeeklyOperation& operation, std::int64_t week) {
    const std::int64_t startsOn = week * SecondsPerWeek + operation.StartsAfter;
    return {{"UniqueId", operation.IdBase + week},
            {"StartsOn", startsOn},
            {"EndsOn", startsOn + operation.Seconds},
            {"TemplateName", operation.TemplateName},
            {"Configuration", {{"Effects", Json::parse(operation.Effects)}}}};
}

} // namespace

Json Describe(const Call& call) {
    Json events = Json::array();
    const std::int64_t thisWeek = call.now / SecondsPerWeek;
    for (const WeeklyOperation& operation : Operations) {
        // The last one, so that an ended one is known for a while, this week's and the next.
        for (std::int64_t week = thisWeek - 1; week <= thisWeek + 1; ++week) {
            events.push_back(Instance(operation, week));
        }
    }
    return {{"Catalog", {{"LiveOpsEvents", std::move(events)}}}};
}

} // namespace glimmer::backend::liveops
