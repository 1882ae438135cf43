/*
 * Checks how the player's recent turns scale a value, and the daily average and profile summary
 * drawn from the same record. A factor is chosen on first use for a modifier and an id, then kept
 * until it is refreshed or cleared.
 */
#include "common/Json.h"
#include "content/KnownETs.h"
#include "support/game/CommandTest.h"

namespace glimmer {
namespace {

constexpr int Modifier = KnownETs::FeatureHighScoreEvent;

class Engagement : public test::CommandTest {
protected:
    Engagement() {
        // An average below 5 gives the factor 1.25, and one from 5 upwards gives 3.
        UseContent({R"({"entityTemplateId": 92718, "components": {"engagementMod": {
            "requirements": [], "dailyTurnsAvg": {"minDays": 0, "avgDays": 1},
            "modValues": [{"maxThreshold": 5, "value": 1.25}, {"minThreshold": 5, "value": 3}]}}})"});
    }

    // Uses whole numbers, so 10 times 1.25 is cut from 12.5 to 12.
    static int Scaled(const std::string& id) { return Player().GetValueModifiedByEngagement(10, Modifier, id); }
};

TEST_F(Engagement, AFactorStaysFixedUntilItIsRefreshedOrCleared) {
    EXPECT_EQ(Scaled("a"), 12);
    EXPECT_EQ(Player().GetValueModifiedByEngagement(10.0F, Modifier, "b"), 12.5F);

    // An average of 7 now calls for the factor 3, but "a" keeps the one it was given.
    Record().add_recent_days_turns_played(7);
    EXPECT_EQ(Scaled("a"), 12);

    Player().ForceRefreshEngagementModValue(Modifier, "a");
    EXPECT_EQ(Scaled("a"), 30);
    EXPECT_EQ(Scaled("b"), 12);

    test::Await(Player::ClearEngagementModValue("b"));
    EXPECT_EQ(Scaled("b"), 30);
}

TEST_F(Engagement, ATemplateWithoutAModifierLeavesTheValueAlone) {
    EXPECT_EQ(Player().GetValueModifiedByEngagement(10, KnownETs::Coins, "a"), 10);
    // Nothing is stored for it either.
    EXPECT_TRUE(Record().engagement_mod_values().empty());
}

TEST_F(Engagement, TheDailyAverageRoundsHalfToEvenAndStartsFromToday) {
    Record().set_daily_turns_completed(9);
    EXPECT_EQ(Player().GetAverageDailyTurns(), 9);

    GivePlayer(R"({"recentDaysTurnsPlayed": [2, 3]})");
    // The mean is 2.5 here and 4.5 below. Rounding halves up would give 3 and 5.
    EXPECT_EQ(Player().GetAverageDailyTurns(), 2);
    GivePlayer(R"({"recentDaysTurnsPlayed": [4, 5]})");
    EXPECT_EQ(Player().GetAverageDailyTurns(), 4);
}

TEST_F(Engagement, TheProfileSummaryCarriesTheStatisticsAsText) {
    GivePlayer(R"({"wallet": {"92653": 42}, "recentDaysTurnsPlayed": [7]})");
    EXPECT_EQ(ToJsonText(Player().GenerateMetadata(Now())), R"({"ProgressionScore":3,"Coins":42,"XpLevel":1})");

    GivePlayer(R"({"playerStats": {"gamesWon": 2}})");
    // The statistics are a string of JSON, not a nested object.
    EXPECT_EQ(Player().GenerateMetadata(Now()).at("MatchStats"), R"({"gamesWon":2})");
}

} // namespace
} // namespace glimmer
