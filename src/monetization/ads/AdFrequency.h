#pragma once

#include "common/Json.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

class Player;

enum class AdTuningEngagement { Unknown, Low, Medium, High };
enum class AdTuningProgression { Unknown, Low, Medium, High };

/// A forced ad is due after `Steps` levels or `Interval` seconds, whichever comes first.
struct AdTuning {
    static AdTuning Parse(const Json& adTuning);

    bool Valid() const { return Steps > 0 && Interval > 0; }
    std::string Describe() const;

    int Steps = 0;
    int Interval = 0;
    std::string Label;
};

/// The buckets of one country.
struct AdTuningSet {
    static AdTuningSet Parse(const std::string& country, const Json& raw);

    int TuningCount() const { return static_cast<int>(Engagement.size() + Progression.size()); }

    std::map<AdTuningEngagement, AdTuning> Engagement;
    std::map<AdTuningProgression, AdTuning> Progression;
    std::string Country;
};

/// How often the server wants interstitials forced on the active player. While it is not enabled, the content's
/// `AdTuningComponent` decides.
class RuntimeAdFrequency {
public:
    void LoadRuntimeConfiguration(std::string_view rawConfig);
    bool RunTimeFrequencyEnabled() const { return _hasRuntimeFrequency && _defaultSet; }

    /// How many of a player's first rewarded videos an interstitial may stand in for.
    int FauxInterstitialCount() const { return _fauxInterstitialCount; }

    AdTuningEngagement GetEngagementLevel(const Player& player) const;
    AdTuningProgression GetProgressionLevel(const Player& player) const;

    std::optional<AdTuning> GetPlayerAdTuning() const;
    bool ShouldShowRuntimeAd() const;

    // These two hold whether or not it is enabled.
    static AdTuning GetPlayerHighCPMAdTuning();
    static bool ShouldShowHighCPMRuntimeAd();

private:
    void LoadRuntimeAdFrequency(const Json& rawConfig);
    void LoadBuckets(const Json& buckets);

    bool _hasRuntimeFrequency = false;
    std::optional<AdTuningSet> _defaultSet;
    std::map<std::string, AdTuningSet> _countryTuning;
    std::vector<int> _engagementThresholds;
    std::vector<int> _progressionThresholds;
    int _minDailyInterstitialViews = 0;
    int _fauxInterstitialCount = 0;
};

/// What the pacing of ads counts in this game. The levels use the thresholds of `ServiceLocator::Ads`.
namespace GameAdTuning {

int GetSteps(const Player& player);
AdTuningEngagement GetEngagementLevel(const Player& player);
AdTuningProgression GetProgressionLevel(const Player& player);

} // namespace GameAdTuning
} // namespace glimmer
