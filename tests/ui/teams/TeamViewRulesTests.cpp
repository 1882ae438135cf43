/*
 * Checks the rules that decide what a team's screens offer, order and say. The form and sorting
 * rules are called directly as plain functions on small hand-made inputs, so those tests need no
 * layout; the refusal texts run on the UI fixture because they read the localized texts. Rosters
 * are built by one helper and sorted by another, which reduces the result to ids so that an
 * expected order reads as a list of numbers.
 */
#include "services/ServiceCommand.h"
#include "services/social/teams/TeamCommands.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamRefusals.h"
#include "ui/teams/TeamsTab.h"

#include <gmock/gmock.h>

#include <set>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// One call of the threshold filter: the thresholds in content order, the player's level, and the
// exact list expected back.
struct ThresholdCase {
    std::vector<int32_t> Content;
    int32_t PlayerLevel;
    std::vector<int32_t> Offered;
};

// A threshold equal to the level is still offered, as 10 is at level 10, while 15 falls away at
// level 12. Zero keeps its place when the content lists it, and is appended otherwise, so the
// result is not empty even for empty content.
TEST(TeamFormRules, OffersTheThresholdsUpToMyLevelInContentOrderAndZeroLastUnlessListed) {
    const std::vector<ThresholdCase> cases{
        {{5, 10}, 12, {5, 10, 0}},
        {{0, 5, 10, 15}, 12, {0, 5, 10}},
        {{5, 10}, 3, {0}},
        {{10, 0, 5}, 10, {10, 0, 5}},
        {{}, 40, {0}},
    };
    for (const ThresholdCase& each : cases) {
        // The matcher compares order as well as contents, so a sorted result would fail the {10,
        // 0, 5} case.
        EXPECT_THAT(CreateEditTeamDialog::ValidThresholds(each.Content, each.PlayerLevel),
                    ElementsAreArray(each.Offered))
            << "at level " << each.PlayerLevel;
    }
}

TEST(TeamFormRules, AnEditedTeamStartsAtTheNearestThresholdIChooseAndATieTakesTheEarlier) {
    // Level 12 cuts 15 and 20 from the list, so a team that asks for 20 is no longer matched
    // exactly: 10 is the closest of what remains.
    const std::vector<int32_t> offered = CreateEditTeamDialog::ValidThresholds({0, 5, 10, 15, 20}, 12);
    ASSERT_THAT(offered, ElementsAre(0, 5, 10));
    // A team asking for 20, edited by its leader at level 12, offers the highest threshold the leader may choose.
    EXPECT_EQ(offered.at(CreateEditTeamDialog::NearestThresholdIndex(offered, 20)), 10);
    EXPECT_EQ(offered.at(CreateEditTeamDialog::NearestThresholdIndex(offered, 5)), 5);
    // Both entries lie 5 away from 5, and the first index wins. The function returns a position in
    // the list and not a threshold, which is why the other checks look it up.
    EXPECT_EQ(CreateEditTeamDialog::NearestThresholdIndex({0, 10}, 5), 0);
    // Here zero was appended last, so its index is 2; code that took index 0 for "no threshold"
    // would pick 5.
    EXPECT_EQ(CreateEditTeamDialog::NearestThresholdIndex({5, 10, 0}, 0), 2);
}

TEST(TeamFormRules, ANameHasFourToThirtySixUtf16Units) {
    const std::vector<std::pair<std::string, TeamNameCheck>> cases{
        {"", TeamNameCheck::Empty},
        {"abc", TeamNameCheck::TooShort},
        {"abcd", TeamNameCheck::Valid},
        {std::string(36, 'a'), TeamNameCheck::Valid},
        {std::string(37, 'a'), TeamNameCheck::TooLong},
        // Four letters of two bytes each are four characters, not eight.
        {"äöüß", TeamNameCheck::Valid},
        {"äöü", TeamNameCheck::TooShort},
    };
    for (const auto& [name, check] : cases) {
        EXPECT_EQ(CreateEditTeamDialog::CheckName(name), check) << '"' << name << '"';
    }
    // Thirty-six umlauts take 72 bytes in UTF-8 but 36 UTF-16 units, so a check that counted bytes
    // would call this longest valid name too long.
    std::string longUmlauts;
    for (int letter = 0; letter < 36; ++letter) {
        longUmlauts += "ö";
    }
    EXPECT_EQ(CreateEditTeamDialog::CheckName(longUmlauts), TeamNameCheck::Valid);
}

// Builds a roster row with only the fields that the sorting rules are tested on. A row counts as a
// request by having its JoinRequest set, whatever its role.
std::shared_ptr<TeamMemberCellData> Member(int64_t id, TeamRole role, int32_t score = 0, int32_t helps = 0,
                                           bool isRequest = false) {
    auto row = std::make_shared<TeamMemberCellData>();
    row->PlayerId = id;
    row->PlayerRole = role;
    row->ProgressionScore = score;
    row->WeeklyHelps = helps;
    if (isRequest) {
        row->JoinRequest = TeamJoinRequest{.PlayerId = id};
    }
    return row;
}

// Takes the rows by value, so sorting leaves the caller's roster in its order; the copies still
// point to the same cells. The comparison must be callable with two cells and say whether the
// first goes before the second.
template <class Compare>
std::vector<int64_t> SortedIds(std::vector<std::shared_ptr<TeamMemberCellData>> rows, Compare compare) {
    // A stable sort leaves rows in their given order when the comparison calls them equal, so a
    // comparison that forgets the tie on ids shows up as an unsorted result.
    std::ranges::stable_sort(rows, [&](const auto& x, const auto& y) { return compare(*x, *y); });
    std::vector<int64_t> ids;
    // The member pointer works on shared pointers because the algorithm invokes it through
    // std::invoke, which dereferences them.
    std::ranges::transform(rows, std::back_inserter(ids), &TeamMemberCellData::PlayerId);
    return ids;
}

TEST(TeamRosterRules, TheDialogListsByRoleFromTheLeaderDownAndWithinARoleByScore) {
    // Only my own row carries a score; I am member 6.
    const std::vector<std::shared_ptr<TeamMemberCellData>> roster{
        Member(4, TeamRole::Member), Member(2, TeamRole::Officer), Member(5, TeamRole::Member),
        Member(1, TeamRole::Admin),  Member(3, TeamRole::Officer), Member(6, TeamRole::Member, 840),
    };
    // Officers 2 and 3 stand above member 6 in spite of the 840 points, as role is compared before
    // score. Members 4 and 5 both have 0 and fall back to their ids.
    EXPECT_THAT(SortedIds(roster, &TeamDialog::ComparePlayersByRankAndScore), ElementsAre(1, 2, 3, 6, 4, 5));
    // Level on role and score, whatever order the team's copy holds them in: the smaller id first, on every screen.
    const std::vector<std::shared_ptr<TeamMemberCellData>> level{
        Member(9, TeamRole::Member, 8), Member(7, TeamRole::Member, 8), Member(8, TeamRole::Member, 8)};
    EXPECT_THAT(SortedIds(level, &TeamDialog::ComparePlayersByRankAndScore), ElementsAre(7, 8, 9));
}

TEST(TeamRosterRules, TheTabListsRequestsFirstThenMostHelpsThenTheSmallerId) {
    const std::vector<std::shared_ptr<TeamMemberCellData>> rows{
        Member(30, TeamRole::Admin, 0, 2),         Member(12, TeamRole::Member, 0, 7),
        Member(90, TeamRole::Member, 0, 0, true),  Member(11, TeamRole::Member, 0, 7),
        Member(40, TeamRole::Officer, 0, 0, true), Member(20, TeamRole::Member, 0, 0),
    };
    // Requests 40 and 90 lead though neither has any helps. Then 11 and 12 tie on 7 helps and go
    // by id, and the admin comes after them with 2: role plays no part here.
    EXPECT_THAT(SortedIds(rows, &TeamsTab_MyTeam::ComparePlayersByRankAndScore), ElementsAre(40, 90, 11, 12, 30, 20));
}

TEST(TeamRosterRules, TheFirstThreePlacesWearMedals) {
    EXPECT_EQ(RankBadge::For(1), RankBadge::Gold);
    EXPECT_EQ(RankBadge::For(2), RankBadge::Silver);
    EXPECT_EQ(RankBadge::For(3), RankBadge::Bronze);
    EXPECT_EQ(RankBadge::For(4), RankBadge::Normal);
    // Place 0 lies outside the ranking and gets the ordinary badge, as place 4 does.
    EXPECT_EQ(RankBadge::For(0), RankBadge::Normal);
}

// The service's reason for refusing an action, as the screen tells it in each language: a reason the player can act
// on is named, and any other refusal, or none heard at all, is told as one that may go through in a moment.
class TeamRefusalWords : public UITest {};

TEST_F(TeamRefusalWords, TellTheServicesReasonInEachLanguage) {
    using namespace TeamErrorCodes;
    struct Case {
        TeamAction Action;
        int Refusal;
        const char* Told;
    };
    // The same code can be told differently by action: TeamsBadPerms has its own sentence for
    // approving, ignoring, kicking and abdicating, but leaving falls back to the general one. Even
    // OK gets the general text.
    const Case cases[] = {
        {TeamAction::Approve, TeamsCannotJoinFull, "Your team is full, so Bobbin can't join."},
        {TeamAction::Approve, TeamsCannotJoinSecond, "Bobbin has joined another team in the meantime."},
        {TeamAction::Approve, TeamsBadPerms, "Your role in the team no longer allows that."},
        {TeamAction::Approve, ServiceErrorCodes::UnknownErrorCode,
         "We couldn't let Bobbin in just now. Try again in a moment."},
        {TeamAction::Approve, ServiceErrorCodes::OK, "We couldn't let Bobbin in just now. Try again in a moment."},
        {TeamAction::Ignore, TeamsBadPerms, "Your role in the team no longer allows that."},
        {TeamAction::Ignore, TeamsCannotJoinFull,
         "We couldn't decline Bobbin's request just now. Try again in a moment."},
        {TeamAction::Kick, TeamsBadPerms, "Your role in the team no longer allows that."},
        {TeamAction::Kick, TeamsNotAMember, "We couldn't remove Bobbin just now. Try again in a moment."},
        {TeamAction::Abdicate, TeamsBadPerms, "Your role in the team no longer allows that."},
        {TeamAction::Leave, TeamsAdminCantLeave, "Hand Lilypads to a team-mate before you leave."},
        {TeamAction::Leave, TeamsBadPerms, "We couldn't take you out of Lilypads just now. Try again in a moment."},
    };
    // A refusal names the team-mate, or on leaving the team.
    const auto nameOf = [](const Case& each) { return each.Action == TeamAction::Leave ? "Lilypads" : "Bobbin"; };
    UseEnglishTexts();
    for (const Case& each : cases) {
        EXPECT_EQ(TeamViews::RefusalText(each.Action, each.Refusal, nameOf(each)), each.Told) << each.Refusal;
    }
    // Each language tells each reason in its own words.
    for (const std::string locale : {"fr", "de", "es"}) {
        UseTextsOf(locale);
        std::set<std::string> told;
        for (const Case& each : cases) {
            const std::string text = TeamViews::RefusalText(each.Action, each.Refusal, nameOf(each));
            // A text equal to the English one would mean that the language lacks its own
            // translation.
            EXPECT_NE(text, each.Told) << locale << ": " << text;
            // A brace left in the text would be a placeholder that was not filled in.
            EXPECT_THAT(text, testing::Not(testing::HasSubstr("{"))) << locale;
            // The sentence about the role names nobody, so the name is not looked for there.
            if (each.Refusal != TeamsBadPerms) {
                EXPECT_THAT(text, testing::HasSubstr(nameOf(each))) << locale;
            }
            told.insert(text);
        }
        // As many texts as English has.
        EXPECT_EQ(told.size(), 8u) << locale;
    }
}

} // namespace
} // namespace glimmer::test
