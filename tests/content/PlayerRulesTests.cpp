/*
 * Checks rules whose answer depends on the player, the content or the clock. A test first sets
 * that state up through the fixture, then calls a rule, which looks the state up for itself. A
 * refusal is judged by the returned value together with the logged error, and where a rule can
 * spend, the balance is read again afterwards.
 */
#include "common/ProtoJson.h"
#include "content/CrosswordLayout.h"
#include "content/Date.h"
#include "content/EngagementMod.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementJson.h"
#include "content/requirements/RequirementManager.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using PlayerRulesTest = PlayerTest;

// e_loop waits for itself. e_not_loop asks that e_loop is not unlocked (amount 0) and still stays
// locked: a loop met on the way fails the whole check and is not read as a plain "no" that amount
// 0 would accept.
TEST_F(PlayerRulesTest, AFeatureThatLeadsBackToItselfIsLocked) {
    UseContent({R"({"entityTemplateId": "e_open", "components": {"feature": {}}})",
                R"({"entityTemplateId": "e_loop", "components": {"feature": {"requirements": {"unlock": [
                    {"requirementType": "FeatureUnlockedRequirement", "checkSubjectId": "e_loop", "checkAmount": 1}]}}}})",
                R"({"entityTemplateId": "e_not_loop", "components": {"feature": {"requirements": {"unlock": [
                    {"requirementType": "FeatureUnlockedRequirement", "checkSubjectId": "e_loop", "checkAmount": 0}]}}}})"});

    EXPECT_FALSE(RequirementManager::CheckFeature(Etid("e_loop")));
    EXPECT_FALSE(RequirementManager::CheckFeature(Etid("e_not_loop")));
    EXPECT_EQ(_sandbox.TakeErrors("leads back to itself"), 2);
    EXPECT_TRUE(RequirementManager::CheckFeature(Etid("e_open")));
    EXPECT_FALSE(RequirementManager::CheckFeature(KnownETs::Coins));
}

// A refused list takes nothing. The first cost alone could be paid, 100 out of 100, but the third
// wants 5 out of 4, so the 100 must still be there.
TEST_F(PlayerRulesTest, CostsArePaidWholeOrNotAtAll) {
    GivePlayer(R"({"wallet": {"92657": 100, "92653": 4}})");
    auto set = ParseProtoJson<game::RequirementSet>(R"({"cost": [
        {"requirementType": "ResourceRequirement", "checkSubjectId": 92657, "checkAmount": 100},
        {"requirementType": "Unachieveable"},
        {"requirementType": "ResourceRequirement", "checkSubjectId": 92653, "checkAmount": 5}]})");

    EXPECT_FALSE(RequirementManager::AssessCosts(set.cost()));
    EXPECT_TRUE(TookError("Failed to assess costs for 92653 wanted 5 but only have 4"));
    EXPECT_EQ(Player().GetResourceValue(92657, Now()), 100);

    // Now 3 out of 4 can be paid and 1 remains. The Unachieveable entry between the two costs does
    // not block the payment.
    set.mutable_cost(2)->set_check_amount(3);
    EXPECT_TRUE(RequirementManager::AssessCosts(set.cost()));
    EXPECT_EQ(Player().GetResourceValue(92657, Now()), 0);
    EXPECT_EQ(Player().GetResourceValue(92653, Now()), 1);

    // Two costs in one resource are paid from one balance.
    set.mutable_cost(0)->set_check_subject_id(92653);
    set.mutable_cost(0)->set_check_amount(1);
    set.mutable_cost(2)->set_check_amount(1);
    EXPECT_FALSE(RequirementManager::AssessCosts(set.cost()));
    EXPECT_TRUE(TookError("Failed to assess costs for 92653 wanted 1 but only have 0"));
    EXPECT_EQ(Player().GetResourceValue(92653, Now()), 1);

    // A damaged cost below zero would pay the player; it is refused whole.
    set.mutable_cost(0)->set_check_amount(-50);
    set.mutable_cost(2)->set_check_amount(0);
    EXPECT_FALSE(RequirementManager::AssessCosts(set.cost()));
    EXPECT_TRUE(TookError("wanted a negative amount -50"));
    EXPECT_EQ(Player().GetResourceValue(92653, Now()), 1);
}

// An entry that cannot be read is dropped with an error and its neighbours stay. This form spells
// one type Cpirequirement, so CPIRequirement is refused. Inside a kept entry an unusable member is
// left out: the amount 2.5 is missing from the expected set, and the unknown e_gone keeps its name
// but gets no id.
TEST_F(PlayerRulesTest, ServiceRequirementsKeepWhatParses) {
    const game::RequirementSet set = ParseRequirementSet(ParseJson(R"({"Skip": 3, "Visible": [
        {"requirementType": "AndRequirement", "checkType": "EqualTo", "checkAmount": 1, "subRequirements": [
            {"requirementType": "1", "checkType": "GreaterThan", "checkSubject": "e_resource_gems", "checkAmount": 2.5},
            null]},
        {"requirementType": "Cpirequirement", "checkType": "LessThan", "checkSubject": "e_gone"},
        {"requirementType": "CPIRequirement", "checkType": "LessThan"},
        {"requirementType": "TrueRequirement"}]})"));

    const auto expected = ParseProtoJson<game::RequirementSet>(R"({"visible": [
        {"requirementType": "AndRequirement", "checkAmount": 1, "subRequirements": [{"requirementType": "ResourceRequirement",
         "checkType": "GreaterThan", "checkSubject": "e_resource_gems", "checkSubjectId": 92653}]},
        {"requirementType": "CPIRequirement", "checkType": "LessThan", "checkSubject": "e_gone"}]})");
    EXPECT_EQ(ToProtoJson(set), ToProtoJson(expected));
    for (const char* error : {"Requirement was not an object", "Failed to find entity template by name e_gone",
                              "Failed to parse req type - unknown CPIRequirement", "missing check type"}) {
        EXPECT_TRUE(TookError(error)) << error;
    }
}

TEST_F(PlayerRulesTest, EngagementPicksTheFirstBandOfTheTruncatedAverage) {
    GivePlayer(R"({"recentDaysTurnsPlayed": [10, 20, 30, 5]})");
    const std::string bands =
        R"("modValues": [{"maxThreshold": 10, "value": 1}, {"minThreshold": 17, "maxThreshold": 17,
                                 "value": 2}, {"minThreshold": 17, "value": 3}])";
    // Days count from the end of the list. Two days give 35 / 2, cut to 17, which fits the second
    // and third band, and the earlier one wins. Three give 55 / 3, cut to 18. All four give 65 /
    // 4, cut to 16, which no band holds. With fewer days than minDays, or no avgDays, the first
    // band answers, as it would for 0.
    const std::pair<std::string, std::optional<float>> cases[] = {
        {R"("dailyTurnsAvg": {"minDays": 3, "avgDays": 2})", 2},
        {R"("dailyTurnsAvg": {"avgDays": 3})", 3},
        {R"("dailyTurnsAvg": {"avgDays": 10})", std::nullopt},
        {R"("dailyTurnsAvg": {"minDays": 5, "avgDays": 2})", 1},
        {R"("dailyTurnsAvg": {})", 1},
        {R"("requirements": [{"requirementType": "Unachieveable"}])", std::nullopt},
    };
    for (const auto& [members, expected] : cases) {
        const auto modifier = ParseProtoJson<game::EngagementModComponent>("{" + bands + ", " + members + "}");
        EXPECT_EQ(TryGetValue(modifier), expected) << members;
    }
}

TEST_F(PlayerRulesTest, DatesFollowTheGameClockInTheirOwnZone) {
    UseTimeZone("Pacific/Auckland");
    PassTime(0s); // It is noon on 11 March in UTC, and 01:00 on the 12th on the device.
    auto local = ParseProtoJson<game::Date>(R"({"month": 12, "type": "DateType_Local"})");
    // Fields that are not zero are kept, so the month stays 12. The day is 12 as in Auckland,
    // where UTC would give 11.
    ConvertZerosToNow(local, {.Year = true, .Month = true, .Day = true});
    EXPECT_EQ(ToDateTime(local), DateTime(2026, 12, 12));

    // The present moment counts as past. A local date holds the device's wall clock, so 13 hours
    // added to UTC is the present again.
    EXPECT_TRUE(IsPast(FromDateTime(Now(), game::DateType_Utc)));
    EXPECT_TRUE(IsFuture(FromDateTime(Now().AddSeconds(1), game::DateType_Utc)));
    EXPECT_TRUE(IsPast(FromDateTime(Now().AddHours(13), game::DateType_Local)));
    // An empty date has month 0 and day 0, which no calendar date can have.
    EXPECT_THROW(ToDateTime(game::Date()), std::out_of_range);
}

TEST(CrosswordLayoutTest, CountsConnectedWords) {
    EXPECT_EQ(NonDisconnectedWordCount(
                  ParseProtoJson<game::CrosswordLayout>(R"({"words": [{}, {"isDisconnected": true}, {}]})")),
              2);
}

} // namespace
} // namespace glimmer::test
