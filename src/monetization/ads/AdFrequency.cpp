/*
 * Decides from configured pacing whether an ad is due. Loading fills a default set of tunings and
 * sets for single countries, keyed by the player's level of engagement (levels completed today)
 * and of progression (levels completed in all). When asked, it finds one tuning for each of the
 * two, keeps the one with more steps, and compares it with the step count and time that the
 * player's record holds for the last forced ad. The checks read GameState::Player, which must be
 * set by then.
 */
#include "monetization/ads/AdFrequency.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "engine/core/Logger.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "schema/discovery.pb.h"

namespace glimmer {
namespace {

constexpr Logger Log{"RuntimeAdFrequency"};

// Three levels each for progression and engagement; a complete default set has them all.
constexpr int BucketCount = 6;

/// A count above `Medium` is of the medium level, and one above `High` of the high one.
struct Thresholds {
    int Medium;
    int High;
};

// Three levels completed today are still low, 4 to 10 are medium, and 11 or more are high.
constexpr Thresholds DefaultEngagementThresholds{3, 10};
constexpr Thresholds DefaultProgressionThresholds{5, 10};

// High is tested first, since a count above its threshold is usually above the medium one too.
// Each threshold falls back by itself: the configured list {0, 2} makes 3 medium, but high still
// begins above the default.
template <class Level>
Level LevelOf(int count, const std::vector<int>& configured, Thresholds defaults) {
    // The list begins with the threshold of the low level, which needs none.
    if (count > (configured.size() > 2 ? configured[2] : defaults.High)) {
        return Level::High;
    }
    return count > (configured.size() > 1 ? configured[1] : defaults.Medium) ? Level::Medium : Level::Low;
}

/// Stores the tuning if `key` is a level followed by `suffix`.
template <class Level>
bool TryStore(std::map<Level, AdTuning>& buckets, const std::string& suffix, const std::string& key,
              const AdTuning& tuning) {
    // A key joins level and suffix, as in "LowProgression", and must agree exactly, case included.
    for (const auto& [name, level] : {std::pair{"Low", Level::Low}, {"Medium", Level::Medium}, {"High", Level::High}}) {
        if (key == name + suffix) {
            buckets[level] = tuning;
            return true;
        }
    }
    return false;
}

// Either condition is enough, and a player without a stored time is due at once. With 3 steps and
// 120 seconds, an ad forced at step 20 makes the next one due at step 23 or after 120 seconds,
// whichever comes first. The subtraction is done in 64 bits so that it cannot overflow.
bool IsDue(const AdTuning& tuning, int lastSteps, const google::protobuf::Timestamp* lastTime) {
    return !lastTime || std::int64_t{GameAdTuning::GetSteps(*GameState::Player)} - lastSteps >= tuning.Steps ||
           (DateTime::UtcNow() - ToDateTime(*lastTime)).TotalSeconds() >= tuning.Interval;
}

} // namespace

AdTuning AdTuning::Parse(const Json& adTuning) {
    return {.Steps = SafeGetInt(adTuning, "Steps"), .Interval = SafeGetInt(adTuning, "Interval")};
}

std::string AdTuning::Describe() const {
    return fmt::format("{} - {} or {}s", Label, Steps, Interval);
}

AdTuningSet AdTuningSet::Parse(const std::string& country, const Json& raw) {
    AdTuningSet set{.Country = country};
    for (const auto& [key, value] : raw.items()) {
        AdTuning tuning = AdTuning::Parse(value);
        tuning.Label = fmt::format("{}_{}", country, key);
        // A bad entry is logged and left out while the others are still read. The gap shows later
        // in the count of tunings.
        if (!value.is_object()) {
            Log.Error("Failed to parse bucket settings for {}", key);
        } else if (!tuning.Valid()) {
            Log.Error("Failed to parse tuning set for {} tuning was invalid", key);
        } else if (!TryStore(set.Progression, "Progression", key, tuning) &&
                   !TryStore(set.Engagement, "Engagement", key, tuning)) {
            Log.Error("Unknown bucket type {}", key);
        }
    }
    return set;
}

void RuntimeAdFrequency::LoadRuntimeConfiguration(std::string_view rawConfig) {
    // Text that cannot be parsed becomes a null document. Without an "AdFrequency" object, the
    // settings stay as they were.
    const Json document = TryParseJson(rawConfig).value_or(Json());
    if (const Json* const frequency = SafeGetDict(document, "AdFrequency")) {
        LoadRuntimeAdFrequency(*frequency);
    }
}

void RuntimeAdFrequency::LoadRuntimeAdFrequency(const Json& rawConfig) {
    // A missing minimum becomes -1, which no count from zero upwards is below, so
    // ShouldShowRuntimeAd then forces no ad because of it.
    _minDailyInterstitialViews = SafeGetInt(rawConfig, "MinDailyInterstitialViews", -1);
    _fauxInterstitialCount = SafeGetInt(rawConfig, "FauxRewardedVideoCount", -1);
    if (const Json* const buckets = SafeGetDict(rawConfig, "Buckets")) {
        LoadBuckets(*buckets);
    }
    // A missing list becomes empty, which makes LevelOf use its default thresholds.
    _engagementThresholds = SafeGetIntList(rawConfig, "EngagementThresholds").value_or(std::vector<int>());
    _progressionThresholds = SafeGetIntList(rawConfig, "ProgressionThresholds").value_or(std::vector<int>());

    // Only the default set must be complete. A country's set may have gaps, because the lookup
    // fills them from the default one, and having no default set at all also passes.
    _hasRuntimeFrequency = !_defaultSet || _defaultSet->TuningCount() == BucketCount;
    if (!_hasRuntimeFrequency) {
        Log.Error("Disabling runtime ads as we did not correctly map all progression and engagement buckets");
    }
}

void RuntimeAdFrequency::LoadBuckets(const Json& buckets) {
    for (const auto& [country, value] : buckets.items()) {
        if (!value.is_object()) {
            Log.Error("Failed to parse runtime ad tuning for {}", country);
        } else if (country == "Default") {
            // Kept apart from the countries, as the fallback for a country or level that has no
            // tuning of its own.
            _defaultSet = AdTuningSet::Parse(country, value);
        } else {
            _countryTuning[country] = AdTuningSet::Parse(country, value);
        }
    }
}

// Follows the player's daily count, so the level can fall again, unlike progression, which rests
// on a lifetime total.
AdTuningEngagement RuntimeAdFrequency::GetEngagementLevel(const Player& player) const {
    return LevelOf<AdTuningEngagement>(player.Record().daily_levels_completed(), _engagementThresholds,
                                       DefaultEngagementThresholds);
}

AdTuningProgression RuntimeAdFrequency::GetProgressionLevel(const Player& player) const {
    return LevelOf<AdTuningProgression>(GameAdTuning::GetSteps(player), _progressionThresholds,
                                        DefaultProgressionThresholds);
}

std::optional<AdTuning> RuntimeAdFrequency::GetPlayerAdTuning() const {
    // Without a known location, only the default set is consulted.
    const AdTuningSet* const country =
        GameState::GeoIp ? FindOrNull(_countryTuning, GameState::GeoIp->country_iso()) : nullptr;
    // Taking the map as a pointer to member lets one lookup serve both kinds. The fallback works
    // level by level: a country that sets only "HighProgression" takes its other tunings from the
    // default set.
    const auto find = [&](auto buckets, auto level) -> const AdTuning* {
        const AdTuning* const local = country ? FindOrNull(country->*buckets, level) : nullptr;
        return local || !_defaultSet ? local : FindOrNull((*_defaultSet).*buckets, level);
    };
    const AdTuning* const engagement = find(&AdTuningSet::Engagement, GetEngagementLevel(*GameState::Player));
    const AdTuning* const progression = find(&AdTuningSet::Progression, GetProgressionLevel(*GameState::Player));
    // One tuning is enough to go on; only when both are missing is there nothing to pace by.
    if (!engagement && !progression) {
        Log.Error("Failed to map player to a bucket tuning properly");
        return std::nullopt;
    }
    // The tuning with more steps wins whole, its interval included, and a tie goes to engagement.
    // Engagement with 3 steps and 300 seconds against progression with 5 steps and 60 seconds
    // gives 5 steps and 60 seconds.
    return !progression || (engagement && engagement->Steps >= progression->Steps) ? *engagement : *progression;
}

bool RuntimeAdFrequency::ShouldShowRuntimeAd() const {
    const std::optional<AdTuning> tuning = GetPlayerAdTuning();
    // Tested before the daily minimum, so a player without a tuning gets no ad even when below
    // that minimum.
    if (!tuning) {
        Log.Error("Failed to map player ad tuning - no runtime ads can be shown");
        return false;
    }
    const game::Player& record = GameState::Player->Record();
    // The minimum overrides the pacing: at 2, an ad is shown while the day's count is 0 or 1,
    // however recent the last one was.
    if (record.ads_daily_interstitial_count() < _minDailyInterstitialViews) {
        Log.Info("Player is beneath min interstitial count, force an ad");
        return true;
    }
    return IsDue(*tuning, record.ads_last_forced_step_count(),
                 record.has_ads_last_forced_timestamp() ? &record.ads_last_forced_timestamp() : nullptr);
}

// A fixed tuning, independent of the configuration, the country and the player's levels.
AdTuning RuntimeAdFrequency::GetPlayerHighCPMAdTuning() {
    return {.Steps = 3, .Interval = 120, .Label = "HighCPM"};
}

// Compared with its own step count and time in the record, apart from those that
// ShouldShowRuntimeAd reads. No daily minimum applies.
bool RuntimeAdFrequency::ShouldShowHighCPMRuntimeAd() {
    const game::Player& record = GameState::Player->Record();
    return IsDue(GetPlayerHighCPMAdTuning(), record.highcpm_ads_last_forced_step_count(),
                 record.has_highcpm_ads_last_forced_timestamp() ? &record.highcpm_ads_last_forced_timestamp()
                                                                : nullptr);
}

// One step is one completed level, counted over the player's whole history.
int GameAdTuning::GetSteps(const Player& player) {
    return player.Record().player_history().total_levels_completed();
}

// Without the ad service, a new frequency that has loaded no configuration answers, so the default
// thresholds decide.
AdTuningEngagement GameAdTuning::GetEngagementLevel(const Player& player) {
    return (ServiceLocator::Ads ? ServiceLocator::Ads->Frequency() : RuntimeAdFrequency()).GetEngagementLevel(player);
}

// Has the same fallback; by the default thresholds, 5 completed levels are low and 6 are medium.
AdTuningProgression GameAdTuning::GetProgressionLevel(const Player& player) {
    return (ServiceLocator::Ads ? ServiceLocator::Ads->Frequency() : RuntimeAdFrequency()).GetProgressionLevel(player);
}

} // namespace glimmer
