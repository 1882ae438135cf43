/*
 * Checks how grants and loot tables are read from JSON, written back and searched. Template names
 * in the JSON are looked up in the loaded content, so an unknown name is an error of its own. The
 * single-grant parser and the list parsers differ in what survives bad input, and the tests pin
 * down both that and the error logged.
 */
#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "content/rewards/LootTables.h"
#include "content/rewards/ParseUtils.h"
#include "content/rewards/RewardJson.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using RewardTest = PlayerTest;

TEST_F(RewardTest, ReadsAndWritesTheRewardTierForm) {
    // Reading fills gaps: RollCount -1 becomes 1 and a missing RollType becomes Weighted. An
    // amount of 0 is accepted because it is present. The unsupported CounterGrant does not spoil
    // its table; it stays in its place as an UnknownGrant, and its subject and amount are lost.
    const auto grant = ParseGrant(ParseJson(R"({"grantType": "LootGrant", "grantAmount": 2, "loot": {"Rolls": [
        {"RollCount": -1, "Outcomes": [{"Weight": 3, "Grants": [
            {"grantType": "ExpiringResourceGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 0, "expiringSeconds": 60},
            {"grantType": "CounterGrant", "grantSubjectId": "e_resource_gems", "grantAmount": 1}]}]},
        {"RollCount": 4, "RollType": "All", "Outcomes": [{"Weight": 1, "Grants": []}]}]}})"));
    EXPECT_TRUE(TookError("Parsed unsupported grant type CounterGrant"));

    EXPECT_EQ(grant.value().loot().rolls(0).outcomes(0).grants(0).grant_subject_id(), KnownETs::Coins);
    EXPECT_EQ(ToJsonDictionary(*grant), ParseJson(R"({"grantType": "LootGrant", "grantAmount": 2, "loot": {"Rolls": [
        {"RollCount": 1, "RollType": "Weighted", "Outcomes": [{"Weight": 3, "Grants": [
            {"grantType": "ExpiringResourceGrant", "grantAmount": 0, "grantSubjectId": "", "expiringSeconds": 60},
            {"grantType": "UnknownGrant", "grantAmount": 0}]}]},
        {"RollCount": 4, "RollType": "All", "Outcomes": [{"Weight": 1, "Grants": []}]}]}})"));
}

TEST_F(RewardTest, RefusesMalformedGrantsAndTables) {
    // Wraps a roll in a grant that is otherwise complete, so that the roll alone can be the reason
    // for a refusal.
    const auto withRoll = [](const std::string& roll) {
        return R"({"grantType": "LootGrant", "grantAmount": 1, "loot": {"Rolls": [)" + roll + "]}}";
    };
    // Type names are case-sensitive, so resourceGrant and all are refused. The subject must be a
    // name; the number 92653 is not accepted. Missing Grants are an error, although an empty list
    // is fine in the test above.
    const std::pair<std::string, std::string> cases[] = {
        {"{}", "Couldn't find a grant type"},
        {R"({"grantType": "resourceGrant"})", "Failed to parse grant type resourceGrant"},
        {R"({"grantType": "ResourceGrant", "grantSubjectId": 92653})", "Grant had no etid"},
        {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_gone"})", "Couldn't find a reward et by id e_gone"},
        {R"({"grantType": "ResourceGrant", "grantSubjectId": "e_resource_gems"})", "No grant amount"},
        {R"({"grantType": "LootGrant", "grantAmount": 1})", "No loot in grant found"},
        {withRoll("1"), "roll was not an object"},
        {withRoll(R"({"RollType": "all"})"), "roll type type all"},
        {withRoll(R"({"Outcomes": []})"), "no outcomes present"},
        {withRoll(R"({"Outcomes": [{"Grants": []}]})"), "invalid weight"},
        {withRoll(R"({"Outcomes": [{"Weight": 1}]})"), "roll, failed to parse "},
        {withRoll(R"({"Outcomes": [{"Weight": 1, "Grants": [{}]}]})"), "Failed to parse grant in loot table outcome"},
    };
    for (const auto& [json, reason] : cases) {
        EXPECT_FALSE(ParseGrant(ParseJson(json))) << json;
        EXPECT_TRUE(TookError(reason)) << json;
        // A failure deep in a table can be reported at several levels, as with the empty grant in
        // the last case, so the rest is taken before the next case starts.
        _sandbox.TakeErrors("");
    }
}

TEST_F(RewardTest, PossibleGrantsPassEveryRequirementOnTheWay) {
    // Requirement type 5 fails here, and it blocks at each level in turn: the first roll, the
    // first outcome of the second roll, and the last grant. Of the three grants left, one has
    // another type.
    const auto table = ParseProtoJson<game::LootTableComponent>(R"({"rolls": [
        {"requirements": {"unlock": [{"requirementType": 5}]}, "outcomes": [{"grants": [{"grantType": 1}]}]},
        {"outcomes": [
            {"requirements": {"visible": [{"requirementType": 5}]}, "grants": [{"grantType": 1}]},
            {"grants": [{"grantType": 1, "grantSubjectId": 8}, {"grantType": 1, "grantSubjectId": 9}, {"grantType": 2},
                        {"grantType": 1, "requirements": [{"requirementType": 5}]}]}]}]})");
    const auto& open = table.rolls(1).outcomes(1).grants();
    // The results point at the table's own grants, which is why addresses are compared and why the
    // table must outlive them.
    EXPECT_THAT(GetPossibleGrants(table, game::ResourceGrant), testing::ElementsAre(&open[0], &open[1]));
    EXPECT_THAT(GetPossibleGrants(table, game::ResourceGrant, 9), testing::ElementsAre(&open[1]));
}

TEST_F(RewardTest, GrantListsNameTheirTemplates) {
    const auto grants = ParseUtils::ParseGrantList(R"({"Grants": [{"grantSubjectId": "e_resource_gems", "grantType": 1},
                                                       {"grantSubjectId": "e_resource_tile_set_fruits"}]})");
    ASSERT_EQ(grants.value().size(), 2u);
    // The comparison leaves the amount out: the parsed grant has none and the other has 99.
    EXPECT_TRUE(IsSameAs(grants->front(), MakeResourceGrant(KnownETs::Coins, 99)));
    EXPECT_FALSE(IsTileSetCurrency(grants->front()));
    EXPECT_TRUE(IsTileSetCurrency(grants->back()));

    // An unknown name stays in the text as it is, where an id is needed, so the lookup error is
    // followed by a parse error and the whole list is refused.
    EXPECT_FALSE(ParseUtils::ParseGrantList(R"({"Grants": [{"grantSubjectId": "e_gone"}]})"));
    EXPECT_TRUE(TookError("failed to lookup etid for e_gone - not replacing"));
    EXPECT_TRUE(TookError("Failed to parse grant list: "));

    const Json valid = {{"grantSubjectId", "e_resource_gems"}, {"grantAmount", 3}, {"grantType", "ResourceGrant"}};
    std::vector<game::Grant> target;
    // This form appends as it goes and stops at the first bad element. After a false result the
    // target still holds what came before it, here one grant, and the third element is never
    // reached.
    EXPECT_FALSE(ParseUtils::ParseGrantList(Json::array({valid, "text", valid}), target));
    EXPECT_TRUE(TookError("object wasn't a dictionary"));
    ASSERT_EQ(target.size(), 1u);
    EXPECT_EQ(target[0].grant_amount(), 3);
}

} // namespace
} // namespace glimmer::test
