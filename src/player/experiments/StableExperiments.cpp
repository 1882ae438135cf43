#include "player/experiments/StableExperiments.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer::StableExperiments {
namespace {

constexpr Logger Log{"StableExperiments"};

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

Table& KnownExperiments() {
    static Table table = DefineStableExperiments();
    return table;
}

/// `question` names what was asked for, in the errors.
bool IsLiveForActivePlayer(const StableExperimentSettings& settings, std::string_view question) {
    if (!GameState::Player) {
        Log.Error("Asked for {} before player was set", question);
        return false;
    }
    const game::Player& record = GameState::Player->Record();
    if (!record.has_install_date()) {
        Log.Error("Asked for {} but player had no install date", question);
        return false;
    }
    return settings.LiveDate <= ToDateTime(record.install_date());
}

} // namespace

bool HasExperiment(std::string_view experimentName) {
    const StableExperimentSettings* settings = FindOrNull(KnownExperiments(), experimentName);
    return settings && IsLiveForActivePlayer(*settings, "a stable experiment");
}

int GetExperimentVariant(std::string_view experimentName) {
    const StableExperimentSettings* settings = FindOrNull(KnownExperiments(), experimentName);
    if (!settings) {
        Log.Error("Asked for an stable experiment variant, but wasn't set");
        return 0;
    }
    return IsLiveForActivePlayer(*settings, "a stable experiment variant") ? settings->Variant : 0;
}

void AddStableExperiment(std::string experimentName, int variant, DateTime minTime) {
    KnownExperiments().insert_or_assign(std::move(experimentName), StableExperimentSettings{variant, minTime});
}

} // namespace glimmer::StableExperiments
