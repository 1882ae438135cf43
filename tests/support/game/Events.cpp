/*
 * Prepares backend options for tests that need other events or config, and taps through the chest
 * of an event's prize. The event variants all go through `WithEvents` to `WithConfig`, which edits
 * a copy of the default config in a temporary folder and points the options at it. The shipped
 * config is thus left as it was, and a change takes effect only in a backend that is given the
 * returned options.
 */
#include "support/game/Events.h"

#include "common/Json.h"
#include "support/Finger.h"
#include "support/Stepping.h"

#include <fstream>
#include <functional>
#include <unistd.h>

namespace glimmer::test {

backend::BackendOptions WithConfig(std::string_view name, std::string_view file,
                                   const std::function<void(Json& content)>& change) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run side by side apart, and `name` does the same
    // within one process. Two calls with the same name share a folder, so the later one also
    // rewrites the files that the earlier options point to.
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmer-config-{}-{}", getpid(), name);
    fs::create_directories(folder);
    // Overwriting makes every call start from the defaults: a second call with the same name does
    // not pile its change on top of the first.
    fs::copy(backend::BackendOptions::DefaultConfigFolder(), folder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    Json content = Json::parse(std::ifstream(folder / file));
    change(content);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the options are returned.
    std::ofstream(folder / file) << content.dump(2);
    backend::BackendOptions options;
    options.configFolder = folder;
    return options;
}

backend::BackendOptions WithEvents(std::string_view name, const std::function<void(Json& events)>& change) {
    return WithConfig(name, "events.json", change);
}

backend::BackendOptions WithSoloEvent(bool highScorePrizes, bool hideFirstPrizesAmount) {
    // Each of the four combinations of flags gets a folder of its own, from "solo" to
    // "solo-prizes-hidden".
    const std::string name =
        std::string(highScorePrizes ? "solo-prizes" : "solo") + (hideFirstPrizesAmount ? "-hidden" : "");
    return WithEvents(name, [&](Json& events) {
        events["Events"].push_back(Json::parse(R"({
        "TemplateName": "solo_sprint", "IdBase": 190000000, "AnchorUnix": 1704067200,
        "PeriodSeconds": 86400, "DurationSeconds": 86400,
        "Scope": {"Solo": {}}, "RegistrationActions": ["HighScoreEvent"], "ScoringActions": ["HighScoreEvent"],
        "PrimaryScoreName": "points",
        "Presentation": {"FullNameKey": "high_score_event_name", "ShortNameKey": "high_score_event_short_name",
                         "RulesShortKey": "high_score_event_rules", "SplashPrefab": "UI/Events/HighScoreEventSplash",
                         "HudIconPrefab": "UI/Events/HighScoreEventHudIcon",
                         "ScoreIconPrefab": "UI/Events/ScoreIcons/HighScoreEventScoreIcon"},
        "Tiers": [
            {"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 3000, "Presentation": "UI/Events/Prizes/GoldChest",
             "Rewards": {"ChestType": "gold", "Grants": [{"grantType": "ResourceGrant", "grantAmount": 120,
                                                          "grantSubjectId": "e_resource_gems"}]}},
            {"ThresholdType": 0, "StartThreshold": 3001, "EndThreshold": 9000, "Presentation": "UI/Events/Prizes/Gems",
             "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 40,
                                     "grantSubjectId": "e_resource_gems"}]}}]})"));
        // This has to follow the push directly, as `back()` must still be the solo event; its
        // first tier is the one for scores from 0 to 3000, with 120 gems.
        if (hideFirstPrizesAmount) {
            events["Events"].back()["Tiers"][0]["Rewards"]["HideQuantity"] = true;
        }
        if (highScorePrizes) {
            // Replaces the whole list of tiers instead of adding to it. The thresholds count
            // places from zero: 0 is the winner with 150 gems, 1 to 2 are the second and third
            // with 80, and 3 to 9 the fourth to tenth with 25. If no event has this template name,
            // nothing changes.
            for (Json& kind : events["Events"]) {
                if (kind["TemplateName"] == "high_score_event_dev") {
                    kind["Tiers"] = Json::parse(R"([
                    {"ThresholdType": 0, "StartThreshold": 0, "EndThreshold": 0, "Presentation": "UI/Events/Prizes/GoldChest",
                     "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 150, "grantSubjectId": "e_resource_gems"}]}},
                    {"ThresholdType": 0, "StartThreshold": 1, "EndThreshold": 2, "Presentation": "UI/Events/Prizes/SilverChest",
                     "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 80, "grantSubjectId": "e_resource_gems"}]}},
                    {"ThresholdType": 0, "StartThreshold": 3, "EndThreshold": 9, "Presentation": "UI/Events/Prizes/Gems",
                     "Rewards": {"Grants": [{"grantType": "ResourceGrant", "grantAmount": 25, "grantSubjectId": "e_resource_gems"}]}}])");
                }
            }
        }
    });
}

backend::BackendOptions WithQuibboLeaderboard() {
    // The list of tiers stays empty, so this board names no prizes of its own.
    return WithEvents("quibbo", [](Json& events) {
        events["Events"].push_back(Json::parse(R"({
            "TemplateName": "quibbo_daily", "IdBase": 200000000, "AnchorUnix": 1704067200,
            "PeriodSeconds": 86400, "DurationSeconds": 86400,
            "Scope": {"Global": {"Type": "QuibboGlobalDaily"}},
            "RegistrationActions": ["QuibboPointsEarned"], "ScoringActions": ["QuibboPointsEarned"],
            "PrimaryScoreName": "points",
            "Presentation": {"FullNameKey": "quibbo_leaderboard_title", "ShortNameKey": "quibbo_leaderboard_title"},
            "Tiers": [], "BotScoring": "Total", "BotScoreLow": 60, "BotScoreHigh": 380, "BotShare": 70})"));
    });
}

bool OpenEventChest() {
    if (!RunUntil([] { return IsShowing("EventChestOverlayDialog"); }, 5s)) {
        return false;
    }
    // Twenty rounds of a second each bound the wait, so a chest that does not close ends in false
    // instead of a hang.
    for (int tap = 0; tap < 20 && IsShowing("EventChestOverlayDialog"); ++tap) {
        // The order is a priority: when several buttons can be touched, the earliest in this list
        // gets the tap. One tap a round is enough, because it may change which buttons show; a
        // round that finds none just lets its second pass.
        for (const char* name : {"collectButton", "tileContinueButton", "tapToContinueButton", "openButton"}) {
            if (const Ref<GameObject> button = Find(fmt::format("EventChestOverlayDialog/{}", name));
                button && CanTouch(*button)) {
                TapOn(*button);
                break;
            }
        }
        RunFor(1s);
    }
    return !IsShowing("EventChestOverlayDialog");
}

} // namespace glimmer::test
