/*
 * Writes an ad's result as text, one "name=value" line per field, with values formatted by the
 * same function for every type.
 */
#include "monetization/ads/VideoAdDisplayResult.h"

#include "base/analytics/Stats.h"

namespace glimmer {

std::string ToString(const VideoAdDisplayResult& result) {
    // The array's order is the order of the lines. Ad and error details are optional, so each is
    // tested before it is dereferenced, and a missing one still gets its line, with an empty
    // string as the value.
    const std::pair<std::string_view, StatValue> fields[] = {
        {"ShownSuccessfully", result.ShownSuccessfully},
        {"FinishedSuccessfully", result.FinishedSuccessfully},
        {"DidTimeOut", result.DidTimeOut},
        {"ShouldReward", result.ShouldReward},
        {"ErrorMessage", result.ErrorMessage},
        {"ViewId", result.ViewId},
        {"Difficulty", result.Difficulty},
        {"Mode", result.Mode},
        {"IsBot", result.IsBot},
        {"StatsPlacementName", result.StatsPlacementName},
        {"AdInfo", result.AdInfo ? ToString(*result.AdInfo) : ""},
        {"ErrorInfo", result.ErrorInfo ? ToString(*result.ErrorInfo) : ""},
        {"IsRvFauxItt", result.IsRvFauxItt},
        {"IsRvFauxIttHighCPM", result.IsRvFauxIttHighCPM}};
    std::string text;
    for (const auto& [name, value] : fields) {
        // Each line ends in a line break, the last one included.
        text += fmt::format("{}={}\n", name, GetAnalyticsValueString(value));
    }
    return text;
}

} // namespace glimmer
