/*
 * Answers from one in-memory table whether an experiment is decided for a player, and with which
 * variant. Both lookups find the entry by name and then compare its live date with the install
 * date in the record that the caller passes. Additions go into the same table, so later lookups
 * see them.
 */
#include "player/experiments/StableExperiments.h"

#include "common/Containers.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/experiments/ExperimentNames.h"
#include "schema/player.pb.h"

namespace glimmer::StableExperiments {
namespace {

constexpr Logger Log{"StableExperiments"};

// With nothing set, an entry is variant 1 and live for every player who has an install date.
struct StableExperimentSettings {
    int Variant = 1;
    DateTime LiveDate = DateTime::MinValue();
};

using Table = std::map<std::string, StableExperimentSettings, std::less<>>;

Table DefineStableExperiments() {
    return {
        {ExperimentNames::TestExperiment, {.LiveDate = DateTime::Utc(2020, 11, 15)}},
        {ExperimentNames::ConsentManagementPlatform, {}},
        {ExperimentNames::OptimizeVideoAdsCPM, {}},
        {ExperimentNames::ApsRequestBanner, {}},
        {ExperimentNames::FeatureAchievements, {}},
        {ExperimentNames::HighCPMRouletteRV, {}},
        {ExperimentNames::HighCpmRewardedVideos, {}},
        {ExperimentNames::KeepStreak, {}},
    };
}

// Built on the first call, so it is ready whichever code asks first.
Table& KnownExperiments() {
    static Table table = DefineStableExperiments();
    return table;
}

/// `question` names what was asked for, in the errors. The player asked about decides, and not the one the game
/// plays: a command run on a copy of the player reads the copy.
bool IsLiveFor(const StableExperimentSettings& settings, const game::Player& record, std::string_view question) {
    // Without an install date nothing is live, not even an entry with the earliest live date.
    if (!record.has_install_date()) {
        Log.Error("Asked for {} but player had no install date", question);
        return false;
    }
    // For a live date of 15 November 2020, an install on the 14th is too early and one on the 16th
    // counts. Equal times count too.
    return settings.LiveDate <= ToDateTime(record.install_date());
}

} // namespace

bool HasExperiment(std::string_view experimentName, const game::Player& player) {
    const StableExperimentSettings* settings = FindOrNull(KnownExperiments(), experimentName);
    return settings && IsLiveFor(*settings, player, "a stable experiment");
}

int GetExperimentVariant(std::string_view experimentName, const game::Player& player) {
    const StableExperimentSettings* settings = FindOrNull(KnownExperiments(), experimentName);
    // An unknown name gives 0, just as an early install does; only the error tells them apart.
    if (!settings) {
        Log.Error("Asked for an stable experiment variant, but wasn't set");
        return 0;
    }
    return IsLiveFor(*settings, player, "a stable experiment variant") ? settings->Variant : 0;
}

void AddStableExperiment(std::string experimentName, int variant, DateTime minTime) {
    // Replaces both the variant and the date of an entry that already has this name.
    KnownExperiments().insert_or_assign(std::move(experimentName), StableExperimentSettings{variant, minTime});
}

} // namespace glimmer::StableExperiments
