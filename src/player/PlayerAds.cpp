/*
 * Turns ad events into saved totals, milestone reports and price samples, and answers whether ads
 * are switched off. Revenue goes straight into _record, while the const video and interstitial
 * reporters hand their counters and flags to MarkThenReport as commands. Samples recorded per
 * category feed GetAverageCPM, and interstitial feedback moves a bounded quality score.
 * AreAdsDisabledReason decides from purchases, an admin counter and the subscription, and
 * AreAdsDisabled is derived from it.
 */
#include "player/Player.h"

#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr auto AdminAdsDisabledCounter = "admin_ads_disabled";
constexpr auto RvsLoggedCounter = "adjust_rvs_logged";
constexpr auto FirstRvFlag = "rv_adjust";
constexpr auto FirstRevenueMilestoneFlag = "ad_rev_milestone_unique";

constexpr double RevenueMilestoneDollars = 0.5;
constexpr int FirstVideosReported = 40;
constexpr int MoreVideosReported = 80;
constexpr int DefaultCpmSamples = 50;

constexpr int BestIttQuality = 100;
constexpr int IttQualityGain = 4;
constexpr int IttQualityLoss = 2;

constexpr std::pair<int, StatsAction> InterstitialMilestones[] = {
    {10, StatsAction::interstitial_impression_10}, {20, StatsAction::interstitial_impression_20},
    {30, StatsAction::interstitial_impression_30}, {40, StatsAction::interstitial_impression_40},
    {50, StatsAction::interstitial_impression_50}, {60, StatsAction::interstitial_impression_60},
    {70, StatsAction::interstitial_impression_70}, {80, StatsAction::interstitial_impression_80},
    {90, StatsAction::interstitial_impression_90}, {100, StatsAction::interstitial_impression_100},
};

// Whole milestones contained in a total: 0.9 dollars holds 1 and 1.6 dollars holds 3.
// TrackAdsRevenue subtracts two such counts, so it needs no stored list of milestones already
// reached.
int RevenueMilestonesReached(double dollars) {
    return FloorToInt(dollars / RevenueMilestoneDollars);
}

} // namespace

void Player::TrackAdsRevenue(double rev, const std::string& /*currency*/) {
    const double before = _record.lifetime_ads_rev_dollars();
    _record.set_lifetime_ads_rev_dollars(before + rev);

    // One payment can cross several milestones: going from 0.9 to 1.6 dollars gives 3 - 1 = 2, and
    // both are reported. A payment that stays inside one step, or a negative one, changes the
    // total and reports nothing.
    const int crossed = RevenueMilestonesReached(before + rev) - RevenueMilestonesReached(before);
    if (crossed <= 0) {
        return;
    }
    // Read before the flag is set below, because the report needs to know the state as it was.
    const bool isFirstMilestone = GetFlag(FirstRevenueMilestoneFlag) == 0;
    if (isFirstMilestone) {
        (*_record.mutable_flags())[FirstRevenueMilestoneFlag] = 1;
    }
    // The total that crossed them, and the mark of the first, are saved before the milestones leave: a crash a moment
    // later neither has the next ad report them again nor loses them.
    ReportOnceSaved([isFirstMilestone, crossed] {
        if (isFirstMilestone) {
            Stats::Count(StatsAction::ad_rev_50_cents_unique);
            Attribution::LogEvent(AdjustEvent::ad_rev_50_cents_unique);
        }
        for (int i = 0; i < crossed; ++i) {
            Stats::Count(StatsAction::ad_rev_milestone,
                         {{StatsProp::currency, "USD"}, {StatsProp::value, RevenueMilestoneDollars}});
            Attribution::LogEvent(AdjustEvent::ad_rev_milestone);
        }
    });
}

// Being const, this cannot write the record itself. It works out the new count and passes it on as
// an absolute value, together with the first-video flag if that is not set yet.
void Player::LogRvAdjust() const {
    const int watched = GetCounterValue(RvsLoggedCounter) + 1;
    const bool isFirst = !CheckFlag(FirstRvFlag);
    std::vector<game::PlayerCommand> marks;
    marks.push_back(SetCounterCommand::Create({.Counter = RvsLoggedCounter, .Amount = watched}));
    if (isFirst) {
        marks.push_back(SetFlagCommand::Create({.FlagName = FirstRvFlag, .FlagValue = 1}));
    }
    // The count decides which video is the fortieth and the eightieth: a video is rare enough for each to be saved.
    WrapErrors(MarkThenReport(std::move(marks), [isFirst, watched] {
        if (isFirst) {
            Attribution::LogEvent(AdjustEvent::first_rewarded_ad);
        }
        // Equality rather than a threshold picks the one count that reaches 40 or 80; video 41
        // matches neither.
        if (watched == FirstVideosReported) {
            Attribution::LogEventOnce(AdjustEvent::rewarded_watched_40);
        } else if (watched == MoreVideosReported) {
            Attribution::LogEventOnce(AdjustEvent::rewarded_watched_80);
        }
        Attribution::LogEvent(AdjustEvent::rewarded_ad);
    }));
}

// One pass reports at most one milestone, since TryLogIttAdjust drops each count that differs from
// the number seen. With 30 seen the entry for 30 goes on; with 31 none does.
void Player::TryLogAllIttAdjust() const {
    for (const auto& [count, action] : InterstitialMilestones) {
        TryLogIttAdjust(count);
    }
}

void Player::TryLogIttAdjust(int numItt) const {
    const std::string flag = fmt::format("itt_{}_stat", numItt);
    // The total can stand on a milestone through several calls, so the flag, such as itt_30_stat,
    // stops a repeat.
    if (numItt != _record.player_history().forced_interstitials_seen() || GetFlag(flag) == 1) {
        return;
    }
    // This points into a constant table, so the lambda can hold it after the call ends. A number
    // outside the table gives the end pointer: its flag is still marked, but nothing is counted.
    const auto* milestone = std::ranges::find(InterstitialMilestones, numItt, &std::pair<int, StatsAction>::first);
    std::vector<game::PlayerCommand> marks;
    marks.push_back(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1}));
    WrapErrors(MarkThenReport(std::move(marks), [numItt, milestone] {
        if (milestone != std::end(InterstitialMilestones)) {
            Stats::Count(milestone->second);
            Attribution::LogNumberedEvent("itt_{}", numItt);
        }
    }));
}

// Samples other than banners are stored twice: a high one for category rv goes to rv_high and to
// rv. Averages can then be asked for by price tier or for the category as a whole.
void Player::RecordAdRevenue(const std::string& categoryName, float observedCPM, DateTime currentTime, bool isHighCPM) {
    if (categoryName != "banner") {
        RecordAdRevenueDetailed(categoryName + (isHighCPM ? "_high" : "_default"), observedCPM, currentTime);
    }
    RecordAdRevenueDetailed(categoryName, observedCPM, currentTime);
}

void Player::RecordAdRevenueDetailed(const std::string& categoryName, float observedCPM, DateTime currentTime) {
    auto& samples = *(*_record.mutable_ad_revenue_records())[categoryName].mutable_records();
    game::AdRevenueRecord& sample = *samples.Add();
    sample.set_observed_cpm(observedCPM);
    *sample.mutable_recorded_on() = ToTimestamp(currentTime);
    // The trim comes last because it can invalidate the sample reference filled in above. A
    // negative remote limit is raised to zero before use.
    TrimOldest(samples, std::max(0, RemoteInt("ad_cpm_samples", DefaultCpmSamples)));
}

float Player::GetAverageCPM(std::string_view categoryName, int maxSamples) const {
    const game::AdRevenueRecords* samples = FindOrNull(_record.ad_revenue_records(), categoryName);
    if (!samples || samples->records().empty()) {
        return 0;
    }
    // std::clamp needs a lower bound no greater than the upper one, which the empty check
    // guarantees. A maxSamples of zero or less still averages one sample, so the division has no
    // zero divisor.
    const int count = std::clamp(maxSamples, 1, samples->records_size());
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        sum += samples->records(i).observed_cpm();
    }
    return sum / static_cast<float>(count);
}

void Player::LogIttFeedback(bool success) {
    // The init flag tells a score that was never set from one that has dropped to 0. A first
    // failure therefore gives 100 - 2 = 98, and a first success stays at 100.
    const int score = _record.itt_quality_score_init() ? _record.itt_quality_score() : BestIttQuality;
    _record.set_itt_quality_score_init(true);
    _record.set_itt_quality_score(std::clamp(score + (success ? IttQualityGain : -IttQualityLoss), 0, BestIttQuality));
}

// Null means that no ladder is stored for this template.
const game::AdLadderState* Player::GetAdLadderState(int entityTemplateId) const {
    return FindOrNull(_record.ad_ladders(), entityTemplateId);
}

bool Player::HasEverLoadedHighCPM() const {
    return _record.high_cpm_itt_load_count() + _record.high_cpm_rv_load_count() > 0;
}

bool Player::AreAdsDisabled() const {
    return AreAdsDisabledReason().has_value();
}

// The order of the checks sets which reason wins: a subscriber who also bought ad removal is
// reported as no_ads_forever_purchased. An empty result means that ads are not disabled.
std::optional<std::string> Player::AreAdsDisabledReason() const {
    if (_record.no_ads_purchased()) {
        return "no_ads_forever_purchased";
    }
    if (GetCounterValue(AdminAdsDisabledCounter) > 0) {
        return "admin_disabled";
    }
    if (_record.gratis_account()) {
        return "gratis_account";
    }
    if (IsSubscriptionActive()) {
        return IsTrialActive() ? "subscriber_trial" : "subscriber";
    }
    return std::nullopt;
}

// The reference points into the template's data. If the template has no ad tuning, protobuf gives
// its default instance.
const game::AdTuningComponent& Player::ForcedInterstitialTuning() const {
    return RequireEntityTemplate(KnownETs::InterstitialAdEtid).components().ad_tuning();
}

const game::AdTuningComponent& Player::AdBarTuning() const {
    return RequireEntityTemplate(KnownETs::MainAdBarEtid).components().ad_tuning();
}

} // namespace glimmer
