/*
 * Counts finished turns into reward bars and checks the progress, the queued events and the size
 * of each following bar. Turns are fed straight to the increment function, which updates the
 * player's record: progress within the segment, then the segment, then the bar, with a queued
 * event for each full segment and each finished bar. The increment command serves to clear the
 * events once shown, and a developer action fills a bar quickly. A second command pair records ad
 * revenue over time, and that history decides how long a dynamic bar becomes.
 */
#include "monetization/ltvbar/ProgressiveLtvCommands.h"

#include "base/ServiceLocator.h"
#include "commands/admin/AdminCommand.h"
#include "commands/admin/AdminManager.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

using namespace testing;
using Increment = RewardedIncrementProgressiveLtvCommand::Args;

/// A first bar of 20 turns in segments of 5 worth 50 pennies, then a dynamic one worth 100 that repeats.
constexpr char Bars[] = R"({"entityTemplateId": 161724, "tags": ["Feature"], "components": {
    "feature": {"requirements": {"unlock": [
        {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 0}]}},
    "rewardedApp": {"progressiveLtvBars": [
        {"rewardUsdPennies": 50, "rewardedOfferId": 7, "turnsPerBarSegment": 5, "totalTurnsInBar": 20},
        {"rewardUsdPennies": 100, "rewardedOfferId": 8, "turnsPerBarSegment": 5, "totalTurnsInBar": -1,
         "desiredLtvMargin": 0.5, "percentEffortInBar": 1, "accumulatedRewardUsdPenniesForCalculation": -1,
         "minTurnsForBar": 10, "defaultTurnsForBar": 23}],
    "progressiveLtvFeatureRequirements": []}}})";

class ProgressiveLtvTest : public test::CommandTest {
protected:
    ProgressiveLtvTest() {
        UseContent({Bars});
        // The developer action used by some tests is an admin command, so the admin service has to
        // exist first.
        ServiceLocator::Admin.Emplace();
    }

    static void Turns(int count) {
        for (int turn = 0; turn < count; ++turn) {
            // Calls the function directly rather than through Run, so a turn here is only the
            // counting itself.
            RewardedIncrementProgressiveLtvCommand::IncrementProgressiveLtv(Player(), Now());
        }
    }
    /// The queued segments as (before, now), and the completions as (-offer, reward).
    static std::vector<std::pair<float, float>> Queued() {
        std::vector<std::pair<float, float>> queued;
        for (const game::ModelEvent& event : Record().rewarded_progressive_queued_events()) {
            if (event.has_rewarded_progressive_ltv_incremented()) {
                const auto& segment = event.rewarded_progressive_ltv_incremented();
                queued.emplace_back(segment.progress_fill_before(), segment.progress_fill_now());
            } else {
                const auto& completed = event.rewarded_progressive_ltv_completed();
                // The minus sign keeps completions apart from segments, whose values are fractions
                // from 0 to 1: offer 7 paying 50 reads as (-7, 50).
                queued.emplace_back(-static_cast<float>(completed.offer_completed()),
                                    static_cast<float>(completed.reward_usd_pennies()));
            }
        }
        return queued;
    }
    // Needs at least one new bar to have been reported; back() on an empty list is undefined.
    std::string LastNewBarType() { return GetAnalyticsValueString(NewBars().back().at(StatsProp::type)); }
    const std::vector<StatsProperties>& NewBars() { return _stats.Of(StatsAction::progressive_ltv_new_bar); }
};

TEST_F(ProgressiveLtvTest, AFixedBarFillsBySegmentsAndItsCompletionStartsTheNext) {
    // One turn short of a segment of 5, so nothing is queued yet.
    Turns(4);
    EXPECT_EQ(Record().rewarded_progressive_ltv_progress_within_segment(), 4);
    EXPECT_THAT(Queued(), IsEmpty());

    // Completes the 20 turns: four segments of a quarter each, and the completion queued after the
    // last of them.
    Turns(16);
    EXPECT_THAT(Queued(),
                ElementsAre(Pair(0, 0.25F), Pair(0.25F, 0.5F), Pair(0.5F, 0.75F), Pair(0.75F, 1), Pair(-7, 50)));
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_index(), 1);
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_segment_index(), 0);
    EXPECT_EQ(Record().rewarded_progressive_ltv_total_rewarded_usd_pennies(), 50);
    // Without revenue the dynamic bar takes its default, rounded up to whole segments.
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_total_required_turns(), 25);
    EXPECT_EQ(LastNewBarType(), "default");

    Run(RewardedIncrementProgressiveLtvCommand::Create(Increment{.ClearStoredEvents = false}));
    // Without the clear flag the command leaves all five events in place.
    EXPECT_THAT(Queued(), SizeIs(5));
    // The events shown are cleared; those that turns queued meanwhile stay for the next showing.
    Run(RewardedIncrementProgressiveLtvCommand::Create(Increment{.ClearStoredEvents = true, .ClearCount = 4}));
    EXPECT_THAT(Queued(), ElementsAre(Pair(-7, 50)));
    // A count above the one event left clears what there is and does no harm.
    Run(RewardedIncrementProgressiveLtvCommand::Create(Increment{.ClearStoredEvents = true, .ClearCount = 9}));
    EXPECT_THAT(Queued(), IsEmpty());
    Turns(5);
    // Without a count the whole queue goes, here the one segment that the five turns filled.
    Run(RewardedIncrementProgressiveLtvCommand::Create(Increment{.ClearStoredEvents = true}));
    EXPECT_THAT(Queued(), IsEmpty());

    // The last bar repeats for ever.
    Turns(20);
    // The 5 turns above and these 20 fill the 25-turn bar. The index stays on the last bar, and
    // the total grows from 50 to 150.
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_index(), 1);
    EXPECT_EQ(Record().rewarded_progressive_ltv_total_rewarded_usd_pennies(), 150);
    EXPECT_THAT(Queued(), Contains(Pair(-8, 100)));
    EXPECT_THAT(Record().rewarded_progressive_debug_log(), HasSubstr("   segment bar: 2"));
}

TEST_F(ProgressiveLtvTest, ADynamicBarIsSizedByTheRevenuePerTurn) {
    struct Case {
        double LifetimeDollars;
        int Turns;
        const char* Type;
    };
    // Desired revenue at the bar's end: (50 + 100) / 0.5 = 300 cents; 2 thousandths of a dollar a turn.
    for (const auto& [dollars, turns, type] : {Case{1.0, 100, "dynamic"}, Case{5.0, 10, "min"}}) {
        // At 1 dollar, 300 - 100 = 200 cents are missing; the history averages 2000 milli-pennies,
        // or 2 cents, so 200 / 2 = 100 turns. At 5 dollars the goal of 300 cents is already
        // passed, and the bar falls back to its minimum of 10.
        Record().set_lifetime_ads_rev_dollars(dollars);
        Record().clear_rewarded_progressive_periodic_ltv_milli_pennies();
        Record().add_rewarded_progressive_periodic_ltv_milli_pennies(1000);
        Record().add_rewarded_progressive_periodic_ltv_milli_pennies(3000);
        // Puts the player back on the first bar with nothing rewarded; otherwise the second case
        // would start on the dynamic bar and aim for more revenue.
        Record().set_rewarded_progressive_ltv_bar_index(0);
        Record().set_rewarded_progressive_ltv_total_rewarded_usd_pennies(0);
        // Finishing the fixed bar is what sizes the dynamic one, so the revenue must be set before
        // these turns.
        Turns(20);
        EXPECT_EQ(Record().rewarded_progressive_ltv_bar_total_required_turns(), turns) << dollars;
        EXPECT_EQ(LastNewBarType(), type) << dollars;
    }
}

TEST_F(ProgressiveLtvTest, TheDeveloperFillLeavesTheBarOneTurnShortOfFull) {
    // Three full segments and four turns make 19 of 20. The fill queues no events for the segments
    // it skips, so the next turn queues only the last segment and the completion.
    Run(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"}));
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_segment_index(), 3);
    EXPECT_EQ(Record().rewarded_progressive_ltv_progress_within_segment(), 4);
    EXPECT_THAT(Queued(), IsEmpty());
    Turns(1);
    EXPECT_THAT(Queued(), ElementsAre(Pair(0.75F, 1), Pair(-7, 50)));
}

TEST_F(ProgressiveLtvTest, ALockedBarCountsNothing) {
    // The bar now asks for five finished games, which this player does not have; neither turns nor
    // the developer fill may then move it.
    UseContent({R"({"entityTemplateId": 161724, "components": {"rewardedApp": {"progressiveLtvFeatureRequirements": [
        {"requirementType": "GamesCompletedRequirement", "checkType": "GreaterThanOrEqualTo", "checkAmount": 5}]}}})"});
    Turns(5);
    Run(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"}));
    EXPECT_EQ(Record().rewarded_progressive_ltv_progress_within_segment(), 0);
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_segment_index(), 0);
}

TEST_F(ProgressiveLtvTest, DamagedBarsCountNothingAndNeverStopTheGame) {
    // The doubled braces are literal ones for fmt, and {} takes the bars. The empty feature leaves
    // nothing to unlock.
    const auto useBars = [](std::string_view bars) {
        UseContent({fmt::format(R"({{"entityTemplateId": 161724, "components": {{"feature": {{}},
            "rewardedApp": {{"progressiveLtvBars": [{}]}}}}}})",
                                bars)});
    };
    // An empty list leaves no bar to pick, which must end in a logged error and not in an access
    // past the end.
    useBars("");
    Turns(5);
    Run(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"}));
    EXPECT_TRUE(TookError("has no bars"));
    // A segment of no turns would be a divisor of zero, so such a bar is reported and skipped.
    useBars(R"({"turnsPerBarSegment": 0, "totalTurnsInBar": 10})");
    Turns(5);
    Run(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"}));
    EXPECT_TRUE(TookError("has no turns in a segment"));
    EXPECT_EQ(Record().rewarded_progressive_ltv_progress_within_segment(), 0);
    EXPECT_THAT(Queued(), IsEmpty());

    // A dynamic bar whose margin and segments are missing is sized without dividing by them.
    useBars(R"({"rewardUsdPennies": 5, "rewardedOfferId": 7, "turnsPerBarSegment": 5, "totalTurnsInBar": 5},
               {"rewardUsdPennies": 9, "turnsPerBarSegment": 0, "totalTurnsInBar": -1, "percentEffortInBar": 1})");
    Record().add_rewarded_progressive_periodic_ltv_milli_pennies(1000);
    // The first bar is a single segment of 5, so these turns finish it and force the damaged
    // second bar to be sized.
    Turns(5);
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_index(), 1);
    EXPECT_EQ(LastNewBarType(), "dynamic");

    // Content that lost bars leaves the player on its last one.
    Record().set_rewarded_progressive_ltv_bar_index(4);
    useBars(R"({"rewardUsdPennies": 5, "rewardedOfferId": 7, "turnsPerBarSegment": 5, "totalTurnsInBar": 5})");
    Turns(5);
    // Index 4 is brought back to 0, the only bar left. Its reward of 5 adds to the 5 earned
    // before, hence the total of 10.
    EXPECT_EQ(Record().rewarded_progressive_ltv_bar_index(), 0);
    EXPECT_EQ(Record().rewarded_progressive_ltv_total_rewarded_usd_pennies(), 10);
}

TEST_F(ProgressiveLtvTest, TheFirstSnapshotIsTakenOnceAndPeriodsBuildTheHistories) {
    Record().set_lifetime_ads_rev_dollars(1.234);
    Run(RewardedInitProgressiveLtvCommand::Create());
    Record().set_lifetime_ads_rev_dollars(2);
    Run(RewardedInitProgressiveLtvCommand::Create());
    // 1.234 dollars are kept as 123 whole cents, and the second run at 2 dollars does not
    // overwrite them.
    EXPECT_EQ(Record().rewarded_progressive_total_tracked_ltv(), 123);

    glimmer::Player& player = Player();
    // The finer history does start without a first entry: the 2 dollars so far become its 200'000
    // milli-pennies.
    TrackAccumulatedLtvCommand::TrackAccumulatedLtvPeriod(player);
    EXPECT_THAT(Record().rewarded_progressive_periodic_ltv(), IsEmpty())
        << "the cent history waits for its first entry";
    Record().add_rewarded_progressive_periodic_ltv(5);
    Record().set_lifetime_ads_rev_dollars(2.5);
    TrackAccumulatedLtvCommand::TrackAccumulatedLtvPeriod(player);
    // The cents are measured from the first snapshot, as the period before added nothing: 250 -
    // 123 = 127. The finer history counts from its own last entry, so 2.5 - 2 dollars gives
    // 50'000.
    EXPECT_THAT(Record().rewarded_progressive_periodic_ltv(), ElementsAre(5, 250 - 123));
    EXPECT_THAT(Record().rewarded_progressive_periodic_ltv_milli_pennies(), ElementsAre(200'000, 50'000));
    // The snapshot moves along only now, so that the next period starts at 250 cents.
    EXPECT_EQ(Record().rewarded_progressive_total_tracked_ltv(), 250);
}

} // namespace
} // namespace glimmer
