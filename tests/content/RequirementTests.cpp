/*
 * Checks how single requirements compare, how And, Or and Not combine them, and how the lists of a
 * requirement set are judged. The values come from a small dictionary, so no player is needed.
 * Small builders make the requirements, and Holds runs them against that dictionary. Evaluation
 * order is tested with an operand that logs an error as soon as it is measured.
 */
#include "content/requirements/RequirementManager.h"

#include "base/Environment.h"
#include "common/ApplicationVersion.h"
#include "common/ProtoJson.h"
#include "content/requirements/DictionaryRequirementsValueProvider.h"
#include "support/game/GameTest.h"

namespace glimmer::test {
namespace {

using namespace RequirementManager;

game::Requirement Make(game::RequirementType type, game::RequirementCheckType check, int amount,
                       std::string subject = "") {
    game::Requirement requirement;
    requirement.set_requirement_type(type);
    requirement.set_check_type(check);
    requirement.set_check_amount(amount);
    requirement.set_check_subject(std::move(subject));
    return requirement;
}

// The dictionary's 5 stands on the left and the amount on the right, so LessThan with amount 6
// holds because 5 < 6.
game::Requirement Five(game::RequirementCheckType check, int amount) {
    return Make(game::DictionaryCheckRequirement, check, amount, "five");
}

// The amount is the result that the combination must equal: 1 asks that it holds, 0 turns it
// round. The order of the operands is kept, which the tests for stopping early rely on.
game::Requirement Combine(game::RequirementType type, const std::vector<game::Requirement>& operands, int amount = 1) {
    game::Requirement requirement = Make(type, game::EqualTo, amount);
    requirement.mutable_sub_requirements()->Assign(operands.begin(), operands.end());
    return requirement;
}

class RequirementTest : public GameTest {
protected:
    bool Holds(const game::Requirement& requirement) const { return CheckRequirement(requirement, _source, {}); }

    // Must stay above _source, which is built from it, because members are initialised in the
    // order of their declaration.
    const DictionaryRequirementsValueProvider::Dictionary _values{{"five", 5}};
    const DictionaryRequirementsValueProvider _source{_values};
    const game::Requirement _yes = Five(game::EqualTo, 5);
    const game::Requirement _no = Five(game::EqualTo, 6);
    /// Measuring this logs an error, which fails the test.
    const game::Requirement _unasked = Make(game::DictionaryCheckRequirement, game::EqualTo, 0, "unasked");
};

TEST_F(RequirementTest, ComparesValuesAndVersions) {
    struct Case {
        game::RequirementCheckType Check;
        // Answers for an amount below, equal to and above the measured value, here 4, 5 and 6
        // against 5.
        std::array<bool, 3> AgainstLessEqualMore;
    };
    const Case cases[] = {{game::EqualTo, {false, true, false}},
                          {game::LessThan, {false, false, true}},
                          {game::LessThanOrEqualTo, {false, true, true}},
                          {game::GreaterThan, {true, false, false}},
                          {game::GreaterThanOrEqualTo, {true, true, false}},
                          {game::NotEqualTo, {true, false, true}}};
    // Version parts compare as numbers: 1.10.7 is above 1.9.99, where text order would put it
    // below, and it equals 1.10.007.
    Environment::Current.Emplace().AppVersion = ApplicationVersion::Parse("1.10.7");
    const std::array versions{"1.9.99", "1.10.007", "2.0.0"};
    for (const auto& [check, expected] : cases) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Holds(Five(check, 4 + i)), expected[i]) << check << " against " << 4 + i;
            EXPECT_EQ(Holds(Make(game::ApplicationVersionRequirement, check, 0, versions[i])), expected[i])
                << check << " against " << versions[i];
        }
        // A version that does not parse fails under every check, NotEqualTo included.
        EXPECT_FALSE(Holds(Make(game::ApplicationVersionRequirement, check, 0, "1.4")));
        EXPECT_TRUE(TookError("1.4"));
        EXPECT_FALSE(Holds(Make(game::Unachieveable, check, 0)));
        EXPECT_TRUE(Holds(Make(game::TrueRequirement, check, 0)));
    }
    EXPECT_FALSE(Holds(Five(static_cast<game::RequirementCheckType>(9), 5)));
    EXPECT_TRUE(TookError("Unknown requirement type 9"));
}

TEST_F(RequirementTest, Combines) {
    constexpr auto And = game::AndRequirement, Or = game::OrRequirement, Not = game::NotRequirement;
    // An empty Or holds, against the usual logic, and an empty Not fails. Not means that none of
    // its operands hold. And stops at the first operand that fails, Or and Not at the first that
    // holds. _unasked sits behind that point in three cases; it would compare equal to 0, so just
    // its logged error would give a needless look away.
    const std::pair<game::Requirement, bool> cases[] = {
        {Combine(And, {}), true},
        {Combine(And, {_yes, _yes}), true},
        {Combine(And, {_yes, _no, _unasked}), false},
        {Combine(And, {_no}, 0), true},
        {Combine(Or, {}), true},
        {Combine(Or, {_no, _yes, _unasked}), true},
        {Combine(Or, {_no, _no}), false},
        {Combine(Not, {}), false},
        {Combine(Not, {_no, _no}), true},
        {Combine(Not, {_no, _yes, _unasked}), false},
        {Combine(And, {Combine(Not, {_no}), Combine(Or, {_no, _yes})}), true},
    };
    for (const auto& [requirement, expected] : cases) {
        EXPECT_EQ(Holds(requirement), expected) << ToProtoJson(requirement);
    }
}

TEST_F(RequirementTest, EmptyListsPassButNeverSkip) {
    // No requirement set at all is treated like empty lists. For visibility, unlocking and cost
    // that means nothing stands in the way, but a skip needs a requirement that holds.
    const game::FeatureComponent withoutSet;
    EXPECT_TRUE(CheckVisibleAndUnlocked(withoutSet, _source, {}));
    EXPECT_TRUE(CheckCost(withoutSet, _source, {}));
    EXPECT_FALSE(CheckSkip(withoutSet, _source, {}));

    game::RequirementSet set;
    *set.add_skip() = _yes;
    *set.add_cost() = _no;
    EXPECT_TRUE(CheckSkip(set, _source, {}));
    EXPECT_FALSE(CheckCost(set, _source, {}));
}

TEST_F(RequirementTest, ReportsTheFirstFailureAndLooksNoFurther) {
    game::RequirementSet set;
    *set.add_visible() = _yes;
    *set.add_unlock() = _no;
    // The result points at the element inside the set, so the set must outlive it. Visible
    // requirements come before unlock ones: once visible(1) fails, unlock(0) is no longer the one
    // reported.
    EXPECT_EQ(CheckVisibleAndUnlocked(set, _source, {}).FirstFailedRequirement, &set.unlock(0));

    *set.add_visible() = _no;
    *set.add_visible() = _unasked;
    EXPECT_EQ(CheckVisibleAndUnlocked(set, _source, {}).FirstFailedRequirement, &set.visible(1));
}

TEST_F(RequirementTest, TheDictionaryAnswersZeroForWhatItLacks) {
    // The missing subject reads as 0 and the amount is 0, so the check holds although an error is
    // logged.
    EXPECT_TRUE(Holds(_unasked));
    EXPECT_TRUE(TookError("Dictionary missing requirement check subject unasked"));
    EXPECT_TRUE(Holds(Make(game::CPIRequirement, game::EqualTo, 0)));
    EXPECT_TRUE(TookError("Unknown requirement type Cpirequirement"));
}

} // namespace
} // namespace glimmer::test
