#pragma once

#include <string>

namespace glimmer::test {

/// Race mode's template with one always-open configuration of three tiers: goals 100, 200 and 300, each paying gems
/// (10, 20, 30) and then coins, a bot range of 20 and the given chance for the player.
inline std::string RaceModeContent(int playerWinChance = 100, int roundDuration = 7200) {
    std::string tiers;
    for (int tier = 1; tier <= 3; ++tier) {
        tiers += (tier > 1 ? "," : "") + std::string(R"({"goal": )") + std::to_string(100 * tier) +
                 R"(, "botScoreRange": 20, "playerWinChance": )" + std::to_string(playerWinChance) +
                 R"(, "rewards": [{"grantType": "ResourceGrant", "grantAmount": )" + std::to_string(10 * tier) +
                 R"(, "grantSubjectId": "e_resource_gems"}, {"grantType": "ResourceGrant", "grantAmount": 5,
                 "grantSubjectId": "e_resource_coins"}]})";
    }
    return R"({"entityTemplateId": "e_feature_race_mode", "components": {"raceMode": {"configs": [{"id": "pond",
        "roundDuration": )" +
           std::to_string(roundDuration) + R"(, "tiers": [)" + tiers + "]}]}}}";
}

} // namespace glimmer::test
