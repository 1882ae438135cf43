/*
 * Checks the values that the debug dialog makes up to meet the requirements of an achievement's
 * action. The action is parsed from JSON, handed to ValuesToScore, and the result compared in
 * order with the expected pairs of type and value.
 */
#include "ui/achievements/DebugAchievementsDialog.h"

#include "common/ProtoJson.h"

#include <gtest/gtest.h>

namespace glimmer {
namespace {

TEST(DebugAchievementScoring, EachRequirementIsGivenAValueJustInsideItsBound) {
    const auto action = ParseProtoJson<game::AchievementScoreAction>(R"({"type": "Swap", "allRequirements": [
        {"type": "IntValue", "intReq": {"value": 3, "checkType": "GreaterThan"}},
        {"type": "WordLength", "intReq": {"value": 3, "checkType": "LessThan"}},
        {"type": "LettersW", "intReq": {"value": 3, "checkType": "NotEqualTo"}},
        {"type": "LettersXYZ", "intReq": {"value": 3, "checkType": "EqualTo"}},
        {"type": "TurnPoints", "intReq": {"value": 3, "checkType": "LessThanOrEqualTo"}},
        {"type": "MatchOutcome", "stringReq": {"value": "win"}},
        {"type": "MyWinStreak", "customReq": {"value": "ScoreAsValue"}}],
        "anyRequirements": [{"type": "MatchScore", "intReq": {"value": 300, "checkType": "GreaterThanOrEqualTo"}}]})");
    const std::vector<AchievementScoreValue> values = DebugAchievementsDialog::ValuesToScore(action);
    // A bound of 3 gives 4 for greater than and for not equal, 2 for less than, and 3 where
    // equality is enough. A string requirement gives its own string. The entry from
    // anyRequirements comes after those from allRequirements.
    const std::vector<std::pair<game::AchievementScoreRequirementType, std::variant<int, std::string>>> expected{
        {game::IntValue, 4},   {game::WordLength, 2},       {game::LettersW, 4},     {game::LettersXYZ, 3},
        {game::TurnPoints, 3}, {game::MatchOutcome, "win"}, {game::MatchScore, 300},
    };
    // The loop indexes expected by the size of values, so a difference in size has to end the test
    // here.
    ASSERT_EQ(values.size(), expected.size()) << "a custom test gets no value";
    for (size_t index = 0; index < values.size(); ++index) {
        EXPECT_EQ(values[index].Type, expected[index].first) << index;
        EXPECT_EQ(values[index].Value, expected[index].second) << index;
    }
}

} // namespace
} // namespace glimmer
