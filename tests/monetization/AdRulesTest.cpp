/*
 * Checks the rules that decide whether an ad or a prompt may be shown now. The tests write the
 * player's record directly, ask, and compare the answer with the reason or description that comes
 * back. Pacing of single presentations comes first, followed by the frequency of runtime ads,
 * where country and levels choose a bucket of steps and seconds. The rest covers how the ad
 * settings are parsed, with their fallback, and the commands that record ad loads and impressions.
 */
#include "support/game/CommandTest.h"

#include "base/GameState.h"
#include "commands/account/AdCommands.h"
#include "common/ProtoJson.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/ads/AdFrequency.h"
#include "monetization/ads/AdSettings.h"
#include "monetization/ads/AdTuningComponent.h"
#include "schema/discovery.pb.h"

namespace glimmer::test {
namespace {

using AdRules = CommandTest;

TEST_F(AdRules, ForcedPresentations) {
    // One row of the table: extra tuning fields, the pacing record before the question, the
    // seconds since the last forced presentation, and a part of the reason expected.
    struct Case {
        const char* Tuning;
        const char* State;
        double SecondsAgo;
        const char* Reason;
    };
    constexpr auto TooSoon = "too recently";
    // A streak of 1 is below the minimum of 2 and keeps the base wait of 600 s. A streak of 2
    // doubles it to 1200 s, and a streak of 5000 is held at 86,400 s, one day, instead of growing
    // without limit.
    constexpr auto Backoff = R"("incSecondsBetweenForce": true, "minRejectStreakForInc": 2)";
    // Normally either enough turns or enough time will do, as the plain row with 3 turns after 1 s
    // shows. Once this requirement is met, both are needed: 2 turns at 600 s and 3 turns at 599 s
    // are each refused.
    constexpr auto TurnsAndTime = R"("minTurnsBetweenForce": 3, "turnsAndTimeRequirement":
        {"requirementType": "GamesCompletedRequirement", "checkAmount": 0})";
    // With resetTurns, turns last counted on a long past day no longer help. The same 3 turns show
    // the prompt when they carry no date, but with a date in 2001 only the time counts, and 1 s is
    // too soon.
    constexpr auto DailyTurns =
        R"("minTurnsBetweenForce": 3, "altSeconds": [{"secondsBetweenForce": 600, "resetTurns": true}])";
    // The first entry asks for a long wait until the turns counter reaches 5 and for 60 s from
    // then on, so at 60 s a counter of 4 is refused and 5 is shown. The second entry has no wait
    // and must not be the one picked.
    constexpr auto AfterTurns = R"("altSeconds": [{"secondsBetweenForce": 900, "afterTurnsNumber": 5,
        "afterTurnsSecondsBetweenForce": 60}, {"secondsBetweenForce": 0}])";
    // Many rows sit on either side of a limit, such as 599.5 and 600, or 1199 and 1200. The
    // question below passes 100 for the time since the app started, so a minimum of 101 is missed
    // by one; the empty altSeconds entry gets past that minimum and sets the wait to 0.
    const Case cases[] = {
        {R"("isInternal": false)", "{}", 599.5, "too recently shown to this player 599.5s"},
        {R"("isInternal": false)", "{}", 600, "has been 600 seconds"},
        {R"("minSecondsSinceAppStart": 101)", "{}", 600, "not played enough"},
        {R"("minSecondsSinceAppStart": 101, "altSeconds": [{}])", "{}", 0, "has been 0 seconds"},
        {R"("minLevelsBetweenForce": 2)", R"({"levelsSinceLastForcedInterstitial": 2})", 1, "2 levels"},
        {R"("minTurnsBetweenForce": 3)", R"({"turnsSinceLastForcedInterstitial": 3})", 1, "3 turns"},
        {Backoff, R"({"rejectStreak": 1})", 600, "600 seconds"},
        {Backoff, R"({"rejectStreak": 2})", 1199, TooSoon},
        {Backoff, R"({"rejectStreak": 2})", 1200, "1200 seconds"},
        {Backoff, R"({"rejectStreak": 5000})", 86'399, TooSoon},
        {Backoff, R"({"rejectStreak": 5000})", 86'400, "86400 seconds"},
        {R"("incSecondsBetweenForce": true, "tuningOptions": [{"secondsBetweenForce": 60}])", "{}", 60, "60 seconds"},
        {TurnsAndTime, R"({"turnsSinceLastForcedInterstitial": 2})", 600, TooSoon},
        {TurnsAndTime, R"({"turnsSinceLastForcedInterstitial": 3})", 599, TooSoon},
        {TurnsAndTime, R"({"turnsSinceLastForcedInterstitial": 3})", 600, "600 seconds"},
        {DailyTurns, R"({"turnsSinceLastForcedInterstitial": 3})", 1, "3 turns"},
        {DailyTurns, R"({"turnsSinceLastForcedInterstitial": 3, "turnsLastIncremented": "2001-01-01T00:00:00Z"})", 1,
         TooSoon},
        {AfterTurns, R"({"turnsCounter": 4})", 60, TooSoon},
        {AfterTurns, R"({"turnsCounter": 5})", 60, "60 seconds"},
    };
    constexpr int Prompt = 200'000;
    for (const Case& c : cases) {
        // The row's fields are spliced into a common tuning with a base wait of 600 s. Doubled
        // braces are literal braces to fmt.
        const auto tuning = ParseProtoJson<game::AdTuningComponent>(
            fmt::format(R"({{"isForced": true, "secondsBetweenForce": 600, {}}})", c.Tuning));
        // Assigning the whole message replaces what the row before left under the same key, so no
        // streak or turn count carries over.
        auto& state = (*Record().mutable_forced_presentations())[Prompt] =
            ParseProtoJson<game::ForcedPresentationState>(c.State);
        *state.mutable_last_forced_interstitial() = ToTimestamp(Now().AddSeconds(-c.SecondsAgo));

        const AdPromptResult result = AdTuningComponent::ShouldShow(tuning, Player(), Prompt, 100, Now());
        EXPECT_THAT(result.Reason, testing::HasSubstr(c.Reason)) << c.Tuning << c.State;
        // The flag and the text must agree: a reason begins with "Showing" exactly when the
        // presentation is due.
        EXPECT_EQ(result.ShouldShow, result.Reason.starts_with("Showing"));
    }
}

TEST_F(AdRules, AdsNeedTheirUnlockAndAPlayerWithAdsButTheGamesOwnPromptsDoNot) {
    // The unlock is still missing at the second question, yet the reason changes, so the check for
    // disabled ads comes before the check for the unlock.
    EXPECT_EQ(AdTuningComponent::ShouldShow(KnownETs::InterstitialAdEtid).Reason, "Player has not unlocked ads yet");
    Record().set_no_ads_purchased(true);
    EXPECT_EQ(AdTuningComponent::ShouldShow(KnownETs::InterstitialAdEtid).Reason, "Player had ads disabled");

    // The player still has ads disabled and not unlocked. The prompt is shown because its tuning
    // is internal, here read from experimentalTuning.
    UseContent({R"({"entityTemplateId": "e_prompt", "components": {"adTuning": {"experimentalTuning": [
        {"isInternal": true, "isForced": true}]}}})"});
    EXPECT_EQ(AdTuningComponent::ShouldShow(Etid("e_prompt")).Reason,
              "Showing ad since we never have for this user before");
    EXPECT_TRUE(Record().forced_presentations().contains(Etid("e_prompt"))) << "asking starts its pacing record";
}

// Asking whether a presentation is due reads the player: its pacing record is started by a command, which a game
// without a simulation, as this one, cannot run, where the question wrote the record in place.
using AdReads = PlayerTest;

TEST_F(AdReads, AskingWhetherAPresentationIsDueWritesNothingOutsideACommand) {
    UseContent({R"({"entityTemplateId": "e_prompt", "components": {"adTuning": {"isInternal": true,
        "isForced": true}}})"});
    // A presentation with no pacing record has never been shown and is due at once, so the answer
    // does not depend on the record being written.
    EXPECT_TRUE(AdTuningComponent::ShouldShow(Etid("e_prompt")).ShouldShow);
    EXPECT_FALSE(Record().forced_presentations().contains(Etid("e_prompt")));
}

// Builds a frequency whose default buckets differ in steps, apart from the two low ones, so that a
// description tells which was chosen. FR overrides only HighEngagement; its other buckets come
// from Default. Passing 0 for lowEngagementSteps makes the configuration invalid.
RuntimeAdFrequency Frequency(int lowEngagementSteps = 4) {
    Json document = ParseJson(R"({"AdFrequency": {"MinDailyInterstitialViews": 2, "EngagementThresholds": [0, 2, 5],
        "Buckets": {"FR": {"HighEngagement": {"Steps": 9, "Interval": 100}}}}})");
    const std::pair<const char*, int> buckets[] = {{"LowEngagement", lowEngagementSteps},
                                                   {"MediumEngagement", 5},
                                                   {"HighEngagement", 6},
                                                   {"LowProgression", 4},
                                                   {"MediumProgression", 7},
                                                   {"HighProgression", 8}};
    for (const auto& [name, steps] : buckets) {
        document["AdFrequency"]["Buckets"]["Default"][name] = {{"Steps", steps}, {"Interval", 300}};
    }
    RuntimeAdFrequency frequency;
    frequency.LoadRuntimeConfiguration(ToJsonText(document));
    return frequency;
}

TEST_F(AdRules, ThePlayersBucketIsTheOneWithMoreSteps) {
    // Columns are country, levels today, levels in total and the bucket expected. Today's count
    // chooses the engagement bucket and must exceed a threshold to reach the next: 2 is low, 3
    // medium, 5 still medium, 6 high. The total chooses the progression bucket: 5 is low, 10
    // medium, 11 high. With 6 and 10 the steps are 6 against 7, so progression wins; with 2 and 5
    // both have 4, and engagement wins the tie.
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"US", 2, 5, "Default_LowEngagement - 4 or 300s"},    {"US", 3, 5, "Default_MediumEngagement - 5 or 300s"},
        {"US", 6, 5, "Default_HighEngagement - 6 or 300s"},   {"US", 6, 10, "Default_MediumProgression - 7 or 300s"},
        {"US", 6, 11, "Default_HighProgression - 8 or 300s"}, {"FR", 6, 11, "FR_HighEngagement - 9 or 100s"},
        {"FR", 5, 11, "Default_HighProgression - 8 or 300s"}};
    for (const auto& [country, today, total, expected] : cases) {
        GameState::GeoIp.Emplace().set_country_iso(country);
        Record().set_daily_levels_completed(today);
        Record().mutable_player_history()->set_total_levels_completed(total);
        EXPECT_EQ(Frequency().GetPlayerAdTuning().value().Describe(), expected);
    }
    EXPECT_TRUE(Frequency().RunTimeFrequencyEnabled());
    // One bucket with zero steps is enough to turn runtime ads off as a whole.
    EXPECT_FALSE(Frequency(0).RunTimeFrequencyEnabled());
    EXPECT_TRUE(TookError("tuning was invalid") && TookError("Disabling runtime ads"));
}

TEST_F(AdRules, ARuntimeAdIsDueByStepsByTimeOrBelowTheDailyMinimum) {
    // Columns are interstitials seen today, levels, seconds since the last ad, and the two
    // answers. The player falls in the low bucket, so an ad is due at 4 levels or 300 s, or with
    // fewer than 2 seen today. The high CPM question has limits of its own, 3 levels or 120 s, and
    // ignores the daily minimum, as the row with 1 seen shows.
    const std::tuple<int, int, int, bool, bool> cases[] = {{2, 2, 119, false, false}, {1, 0, 0, true, false},
                                                           {2, 3, 0, false, true},    {2, 4, 0, true, true},
                                                           {2, 0, 120, false, true},  {2, 0, 300, true, true}};
    for (const auto& [seenToday, levels, secondsAgo, isDue, isHighCpmDue] : cases) {
        Record().set_ads_daily_interstitial_count(seenToday);
        Record().mutable_player_history()->set_total_levels_completed(levels);
        *Record().mutable_ads_last_forced_timestamp() = *Record().mutable_highcpm_ads_last_forced_timestamp() =
            ToTimestamp(DateTime::UtcNow().AddSeconds(-secondsAgo));
        EXPECT_EQ(Frequency().ShouldShowRuntimeAd(), isDue) << levels << " " << secondsAgo;
        EXPECT_EQ(RuntimeAdFrequency::ShouldShowHighCPMRuntimeAd(), isHighCpmDue) << levels << " " << secondsAgo;
    }
}

// Takes the placements as raw JSON, so a caller can pass a value of the wrong type and test how it
// is handled.
std::string WithPlacements(std::string_view placements) {
    return fmt::format(R"({{"applovin": {{"iOS": {{"MediationKey": "i"}},
        "Android": {{"Enabled": true, "MediationKey": "a", "Placements": {}}}}}}})",
                       placements);
}

// Placement a is enabled in the settings, but its experiment has no variant, which turns it off; b
// is turned on by its experiment alone. The empty entry between them is dropped with an error, so
// b ends up at index 1.
TEST_F(AdRules, ABadPlacementInAListIsSkippedAndAnExperimentOverridesEnabled) {
    SetVariant("on", 2);
    const auto settings = AdSettings::LoadFromRaw(WithPlacements(R"({"MRec": [
        {"PlacementName": "a", "Enabled": true, "ExperimentToSetEnabled": "off"}, {},
        {"PlacementName": "b", "ExperimentToSetEnabled": "on"}]})"));
    const AdPlacements& placements = settings.value().PlatformSettings.at("Android").Placements.at("MRec");
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_FALSE(placements[0].Enabled);
    EXPECT_TRUE(placements[1].Enabled);
    EXPECT_TRUE(TookError("Failed to parse"));
}

TEST_F(AdRules, AnUnusableConfigurationFallsBackToThePackagedOne) {
    // Nothing at all, a list at the top, a number where a list of placements belongs, and a
    // platform with fields left out. Unlike one bad entry inside a list, each of these discards
    // the whole configuration.
    for (const std::string& raw : {std::string(), std::string("[]"), WithPlacements(R"({"MRec": 3})"),
                                   std::string(R"({"applovin": {"Android": {"MediationKey": "a"}}})")}) {
        EXPECT_EQ(AdSettings::Load(raw).value().PlatformSettings.at("Android").MediationKey, "development-android");
        EXPECT_TRUE(TookError("falling back to baked config")) << raw;
        // Parse errors logged on the way to the fallback are taken as well, so none is left over
        // for the next case.
        _sandbox.TakeErrors("pars");
    }
}

TEST_F(AdRules, TheHighCpmTierRisesOnSuccessesAndFallsNoLowerThanHigh) {
    // Reports the same load result a number of times and returns the tier assigned after the last
    // one.
    const auto record = [](int times, bool success, bool canLeverDown) {
        for (int i = 0; i < times; ++i) {
            Run(RecordHighITTLoadResultCommand::Create(
                {.Tier = "High", .Success = success, .CanRatchetDown = canLeverDown}));
        }
        return Record().assigned_high_cpm_itt_tier();
    };
    EXPECT_EQ(record(2, true, true), "High");
    // The third success in a row raises the tier and clears the attempts, so the next decision
    // starts from an empty list.
    EXPECT_EQ(record(1, true, true), "Highest");
    EXPECT_EQ(Record().high_cpm_itt_load_attempts_size(), 0);
    EXPECT_EQ(record(3, true, true), "Highest");
    // Six failures do not lower the tier while ratcheting down is not allowed. Nine results have
    // come in since the change, but the list of attempts is held at five.
    EXPECT_EQ(record(6, false, false), "Highest");
    EXPECT_EQ(Record().high_cpm_itt_load_attempts_size(), 5);
    // The failures already recorded count, so the first one that allows a ratchet down lowers the
    // tier at once. Six more leave it at High, the lowest tier.
    EXPECT_EQ(record(1, false, true), "High");
    EXPECT_EQ(record(6, false, true), "High");
    // One change up and one down; results that leave the tier where it was send no stat.
    EXPECT_EQ(_stats.Of(StatsAction::high_cpm_itt_tier_changed).size(), 2u);

    Run(RecordXPromoImpressionCommand::Create({.XpromoId = 7}));
    EXPECT_EQ(Record().xpromo_cooldown().at(7), ToUnixSeconds(Now()));
}

} // namespace
} // namespace glimmer::test
