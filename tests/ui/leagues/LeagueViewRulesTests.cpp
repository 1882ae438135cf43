/*
 * Checks the rules by which the league screens turn a ranked board into what the player sees: rows
 * with zone breakers, the status message, the reminder, picture paths, scroll positions, booster
 * cards and the events at a season's end. Board and Tier make the inputs, LeagueRows::Build turns
 * them into rows, and the player's own row from there feeds StatusMessage. Describe and Places
 * flatten results into short strings that can be compared as lists. Much of this calls static
 * functions directly, while the last three tests put real views on the screen. Records count ranks
 * from 0, but the helpers' arguments and the messages count places from 1.
 */
#include "base/analytics/Attribution.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "support/Finger.h"
#include "support/game/Leagues.h"
#include "support/game/Rewards.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/leagues/LeagueActionsDialog.h"
#include "ui/leagues/LeagueBooster.h"
#include "ui/leagues/LeagueDialog.h"
#include "ui/leagues/LeagueDivisions.h"
#include "ui/leagues/LeagueList.h"
#include "ui/leagues/LeagueReminderDialog.h"
#include "ui/leagues/LeagueRewardsDialog.h"
#include "ui/leagues/LeagueViews.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Board uses the place as the id of everyone else, so this must stay above the size of any board
// built here.
constexpr int64_t Me = 900;

/// A board of `count` players, first place first, each a point behind the one above; place `myPlace` (from 1) is
/// me.
std::vector<EventLeaderboardMember> Board(int count, int myPlace = 0) {
    std::vector<EventLeaderboardMember> members;
    // No place equals a myPlace of 0, so the default board leaves the player out.
    for (int place = 1; place <= count; ++place) {
        EventLeaderboardMember member;
        member.PlayerId = place == myPlace ? Me : place;
        // With scores falling by one a place, the gap between two rows is the difference of their
        // places: place 12 has rank 11 and 988 points, place 5 has 995, and the gap is 7. The
        // expected messages below are worked out from this.
        member.Rank = place - 1;
        member.Score = 1000 - place;
        members.push_back(member);
    }
    return members;
}

// The counts are signed so that tests can pass negative ones. A zone does not have the size of the
// count that bears its name: on a board of 30, Tier(25, 3, 2) marks five places for promotion, the
// 30 less the 25 who stay, and three for demotion.
LeagueTier Tier(int stay, int promotion, int demotion) {
    LeagueTier tier;
    tier.Id = "Rookie1";
    tier.StayCount = stay;
    tier.PromotionCount = promotion;
    tier.DemotionCount = demotion;
    return tier;
}

/// Each entry as "B+" or "B-" for the breakers, or the place from 1 with "^" in the promotion zone and "v" in the
/// demotion zone.
std::vector<std::string> Describe(const std::vector<LeagueRow>& rows) {
    std::vector<std::string> entries;
    for (const LeagueRow& row : rows) {
        // Breakers are sorted out first, so the record is read only on rows that stand for a
        // player.
        if (row->DataType == LeagueListItemDataType::Breaker) {
            entries.push_back(row->IsPromotionTier ? "B+" : "B-");
        } else {
            entries.push_back(fmt::format("{}{}{}", row->Record->Rank + 1, row->PromotionRange ? "^" : "",
                                          row->DemotionRange ? "v" : ""));
        }
    }
    return entries;
}

// Writes each record as id and rank. The rank stays as stored, counted from 0, whereas Describe
// adds 1.
std::vector<std::string> Places(const std::vector<EventLeaderboardMember>& records) {
    std::vector<std::string> places;
    for (const EventLeaderboardMember& record : records) {
        places.push_back(
            fmt::format("{}:{}", record.PlayerId == Me ? "me" : std::to_string(record.PlayerId), record.Rank));
    }
    return places;
}

class LeagueViewRules : public UITest {};

TEST_F(LeagueViewRules, ABoardOfThirtyMarksFivePlacesUpAndThreeDownBetweenTwoBreakers) {
    LeagueRow mine;
    // Build hands back the player's own row through its last argument, which the calls that do not
    // need it leave out.
    const std::vector<LeagueRow> rows = LeagueRows::Build(Board(30, 12), {}, Tier(25, 3, 2), Me, &mine);
    // 30 players and two breakers.
    ASSERT_EQ(rows.size(), 32u);
    const std::vector<std::string> entries = Describe(rows);
    // Only the ends are compared: the first seven entries reach one place past the upper breaker,
    // and the last six begin two places above the lower one.
    EXPECT_THAT(std::vector(entries.begin(), entries.begin() + 7),
                ElementsAre("1^", "2^", "3^", "4^", "5^", "B+", "6"));
    EXPECT_THAT(std::vector(entries.end() - 6, entries.end()), ElementsAre("26", "27", "B-", "28v", "29v", "30v"));
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->Record->Rank, 11);
}

TEST_F(LeagueViewRules, ZonesThatCoverNoPlaceHaveNoBreaker) {
    // Everyone stays: no promotion zone. Stay and promotion fill the board: no demotion zone.
    EXPECT_THAT(Describe(LeagueRows::Build(Board(4), {}, Tier(4, 1, 1), Me)), ElementsAre("1", "2", "3", "4"));
    EXPECT_THAT(Describe(LeagueRows::Build(Board(4), {}, Tier(2, 2, 0), Me)), ElementsAre("1^", "2^", "B+", "3", "4"));
    // A zone of fewer than no places would put a breaker outside the board: such a tier is refused.
    EXPECT_THROW(LeagueRows::Build(Board(2), {}, Tier(-1, 5, 0), Me), std::invalid_argument);
    // A negative count is refused with an exception and not clamped, so whoever calls Build with a
    // tier has to reckon with invalid_argument.
    EXPECT_THROW(LeagueRows::Build(Board(30), {}, Tier(-1, 0, 0), Me), std::invalid_argument);
    EXPECT_THROW(LeagueRows::Build(Board(30), {}, Tier(25, -30, 0), Me), std::invalid_argument);
}

TEST_F(LeagueViewRules, TheMessageTellsHowFarTheNextGoalIs) {
    const LeagueTier tier = Tier(25, 3, 2);
    // The place is there for the reader of the calls and is not used, since the board already
    // holds the player. The board comes by value, so a test can change scores and pass it again.
    const auto message = [&](int /*myPlace*/, std::vector<EventLeaderboardMember> board) {
        LeagueRow mine;
        const std::vector<LeagueRow> rows = LeagueRows::Build(board, {}, tier, Me, &mine);
        return LeagueRows::StatusMessage(rows, mine);
    };
    EXPECT_EQ(message(1, Board(30, 1)), "You're in first place. Keep it up!");
    // Towards first place the figure is the plain gap, 999 - 997 = 2, and 1 where the scores are
    // level. Towards the edge of a zone it is the gap plus one.
    EXPECT_EQ(message(3, Board(30, 3)), "2 points to first place!");
    EXPECT_EQ(message(2, Board(30, 2)), "1 point to first place!");
    // Level with first place, but ranked below it: one point more takes it.
    std::vector<EventLeaderboardMember> level = Board(30, 2);
    level[1].Score = level[0].Score;
    EXPECT_EQ(message(2, level), "1 point to first place!");
    // In the middle, the row to pass is the last of the promotion zone, seven points ahead: a tie may not do.
    std::vector<EventLeaderboardMember> middle = Board(30, 12);
    EXPECT_EQ(message(12, middle), "Just 8 points to the promotion zone!");
    // Index 4 is place 5, the last of the promotion zone, now level with the player at 988. The
    // board is no longer in order of score, yet the message still measures against this row: the
    // zones go by place.
    middle[4].Score = middle[11].Score;
    EXPECT_EQ(message(12, middle), "Just 1 point to the promotion zone!");
    // At the bottom, the row to pass is the last one above the demotion zone.
    EXPECT_EQ(message(30, Board(30, 30)), "4 points to get out of the demotion zone!");
    // Place 28 has 972 points and place 27, the last above the zone, has 973: a gap of 1 and one
    // more to pass.
    EXPECT_EQ(message(28, Board(30, 28)), "2 points to get out of the demotion zone!");
    const auto withoutZones = [&] {
        LeagueRow mine;
        // All four stay, so there is no zone to aim at, and the message names no points, not even
        // those to first place.
        const std::vector<LeagueRow> rows = LeagueRows::Build(Board(4, 3), {}, Tier(4, 0, 0), Me, &mine);
        return LeagueRows::StatusMessage(rows, mine);
    };
    EXPECT_EQ(withoutZones(), "Win matches to climb the board!");
    // A player who is not on the board has no row, and a null row gives an empty message.
    EXPECT_THAT(LeagueRows::StatusMessage(LeagueRows::Build(Board(30), {}, tier, Me), nullptr), IsEmpty());
}

TEST_F(LeagueViewRules, TheMessageCountsThePointsInThePlayersLanguage) {
    struct Row {
        const char* Locale;
        int Gap;
        const char* Message;
    };
    const Row rows[] = {
        {"en-US", 1, "1 point to first place!"},
        {"en-US", 12345, "12,345 points to first place!"},
        {"fr", 1, "Encore 1 point jusqu'à la 1re place !"},
        {"fr", 12345, "Encore 12 345 points jusqu'à la 1re place !"},
        {"de", 1, "Noch 1 Punkt bis Platz 1!"},
        {"de", 12345, "Noch 12.345 Punkte bis Platz 1!"},
        {"es", 1, "¡1 punto para el primer puesto!"},
        {"es", 12345, "¡12.345 puntos para el primer puesto!"},
    };
    for (const auto& [locale, gap, expected] : rows) {
        SCOPED_TRACE(fmt::format("{} {}", locale, gap));
        SpeakAs(locale);
        std::vector<EventLeaderboardMember> board = Board(30, 2);
        // Only the leader's score moves, so the gap is exactly the number in the table. 1 asks for
        // the singular and 12345 for the language's thousands separator.
        board[0].Score = board[1].Score + gap;
        LeagueRow mine;
        const std::vector<LeagueRow> listed = LeagueRows::Build(board, {}, Tier(25, 3, 2), Me, &mine);
        EXPECT_EQ(LeagueRows::StatusMessage(listed, mine), expected);
    }
}

// Once the season is over nothing is left to climb or to keep: the final board tells where I finished.
TEST_F(LeagueViewRules, TheFinalBoardTellsWhereIFinished) {
    const auto message = [](int myPlace) {
        LeagueRow mine;
        const std::vector<LeagueRow> rows = LeagueRows::Build(Board(30, myPlace), {}, Tier(25, 3, 2), Me, &mine);
        // Places 3 and 30 lie in the promotion and the demotion zone, but with the season over
        // both get the same kind of sentence, made from the place alone.
        return LeagueRows::StatusMessage(rows, mine, /*seasonOver=*/true);
    };
    EXPECT_EQ(message(1), "You finished 1st this season!");
    EXPECT_EQ(message(3), "You finished 3rd this season!");
    EXPECT_EQ(message(22), "You finished 22nd this season!");
    EXPECT_EQ(message(30), "You finished 30th this season!");
}

TEST_F(LeagueViewRules, MyRecordMovesToTheRankISawLastAndTheOthersMakeRoom) {
    std::vector<EventLeaderboardMember> records = Board(5, 4);
    // This has to be a copy: the call below reorders the records in place, and a reference to the
    // fourth would then name someone else.
    const EventLeaderboardMember me = records[3];
    // The player goes from rank 3 to rank 2, so player 3 moves down to rank 3 and player 5 keeps
    // rank 4. The 40 comes off the player's score, 996 - 40 = 956.
    LeagueRows::ModifyRecordsSoPlayerIsAtGivenRank(2, records, me, 40);
    EXPECT_THAT(Places(records), ElementsAre("1:0", "2:1", "me:2", "3:3", "5:4"));
    EXPECT_EQ(records[2].Score, me.Score - 40);

    std::vector<EventLeaderboardMember> beyond = Board(3, 1);
    const EventLeaderboardMember first = beyond[0];
    // Rank 9 lies beyond a board of three. The others close up to ranks 0 and 1, and the player
    // goes last but keeps the 9, so ranks after this call may have a gap.
    LeagueRows::ModifyRecordsSoPlayerIsAtGivenRank(9, beyond, first, 0);
    EXPECT_THAT(Places(beyond), ElementsAre("2:0", "3:1", "me:9"));
}

TEST_F(LeagueViewRules, TheFirstThreeHaveMedals) {
    EXPECT_EQ(LeagueRows::RankState(0), "1");
    EXPECT_EQ(LeagueRows::RankState(1), "2");
    EXPECT_EQ(LeagueRows::RankState(2), "3");
    // All ranks past the medals share the state "4"; it is not the place.
    EXPECT_EQ(LeagueRows::RankState(3), "4");
    EXPECT_EQ(LeagueRows::RankState(999), "4");
}

TEST_F(LeagueViewRules, NamesFromTheServiceStayInsideTheLeaguesPictures) {
    EXPECT_EQ(LeagueViews::Asset("Badges", "Pro2"), "UI/Leagues/Badges/Pro2");
    EXPECT_EQ(LeagueViews::Asset("Chests", "LeaguePrizeTierIcon0"), "UI/Leagues/Chests/LeaguePrizeTierIcon0");
    // A prize may name its icon by the league's own path; the chest of the same name is then found beside it.
    EXPECT_EQ(LeagueViews::Asset("Chests", "UI/Leagues/Icons/LeaguePrizeTierIcon1"),
              "UI/Leagues/Chests/LeaguePrizeTierIcon1");
    // A name that does not fit gives an empty path and no exception. Steps upwards, absolute
    // paths, further slashes, a leading dot, backslashes and spaces are all refused. The league's
    // own path is accepted only with a plain name at its end, so "UI/Leagues/Icons/" fails too.
    for (const char* name :
         {"", "../../Dialogs/AlertDialog", "Icons/../Badges", "/etc/passwd", "Pro2/x", ".hidden", "C:\\x", "a b",
          "UI/Leagues/../Dialogs/AlertDialog", "UI/Dialogs/AlertDialog", "UI/Leagues/Icons/"}) {
        EXPECT_THAT(LeagueViews::Asset("Badges", name), IsEmpty()) << name;
    }
}

TEST_F(LeagueViewRules, ThePyramidScrollsToTheTierItLandsOn) {
    struct Case {
        int Index;
        bool Promoted;
        bool Demoted;
        float Expected;
    };
    // The target is the index over 12, and it snaps to the ends near them: 3 gives 0 and 9 gives
    // 1. A promotion shifts the index up by one and a demotion down by one, so 6 becomes 7/12 or
    // 5/12. Past either end the target stays at 0 or 1.
    for (const Case& c : {Case{3, false, false, 0}, Case{5, false, false, 5 / 12.f}, Case{9, false, false, 1},
                          Case{6, false, true, 5 / 12.f}, Case{6, true, false, 7 / 12.f}, Case{0, false, true, 0},
                          Case{12, true, false, 1}}) {
        EXPECT_FLOAT_EQ(LeagueDivisionPyramidView::ScrollTarget(c.Index, 12, c.Promoted, c.Demoted), c.Expected)
            << c.Index << (c.Promoted ? " up" : "") << (c.Demoted ? " down" : "");
    }
}

TEST_F(LeagueViewRules, TheTierStripNeverScrollsPastItsEnds) {
    // The strip centres the tier in the 1080 wide window and is then held within 0 and 1950 - 1080
    // = 870. For 975 that is 975 - 540 = 435; 75 would give -465 and becomes 0; 1875 would give
    // 1335 and becomes 870.
    EXPECT_FLOAT_EQ(LeagueDialog::TierStripOffset(75, 1080, 1950), 0);
    EXPECT_FLOAT_EQ(LeagueDialog::TierStripOffset(975, 1080, 1950), 435);
    EXPECT_FLOAT_EQ(LeagueDialog::TierStripOffset(1875, 1080, 1950), 870);
}

TEST_F(LeagueViewRules, BoosterCardsFollowTheRunningTier) {
    using State = LeagueBoosterTier::BoosterTierState;
    const auto cards = [](int active) {
        std::vector<State> states;
        for (int index = 0; index < 3; ++index) {
            states.push_back(LeagueBoosterTier::StateOf(index, active));
        }
        return states;
    };
    // -1 means that no tier is running: only the first can be bought. Otherwise the one after the
    // running tier is for sale, and once the last one runs nothing is.
    EXPECT_THAT(cards(-1), ElementsAre(State::Buy, State::Lock, State::Lock));
    EXPECT_THAT(cards(1), ElementsAre(State::Inactive, State::Active, State::Buy));
    EXPECT_THAT(cards(2), ElementsAre(State::Inactive, State::Inactive, State::Active));
}

TEST_F(LeagueViewRules, BoosterDurationsReadInWholeMinutesOrHoursOfTheRightNumber) {
    using Parts = std::pair<int, std::string>;
    // Takes seconds and rounds down to whole units, so 90 minutes read as 1 hour and 119 seconds
    // as 1 minute. The unit follows the rounded number, and 0 takes the plural.
    EXPECT_EQ(LeagueBoosterTier::DurationParts(45 * 60), Parts(45, "minutes"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(90 * 60), Parts(1, "hour"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(120 * 60), Parts(2, "hours"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(59 * 60 + 59), Parts(59, "minutes"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(60), Parts(1, "minute"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(119), Parts(1, "minute"));
    EXPECT_EQ(LeagueBoosterTier::DurationParts(30), Parts(0, "minutes"));
}

TEST_F(LeagueViewRules, TheTierBonusRoundsHalvesToEven) {
    EXPECT_THAT(LeagueDivisionLineItem::BonusText(0), IsEmpty());
    EXPECT_THAT(LeagueDivisionLineItem::BonusText(-0.5f), IsEmpty());
    EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.25f), "+25%");
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves and go to their even
    // neighbours, 12 and 38. A decimal such as 0.135 has no exact value and would not test this
    // rule.
    EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.125f), "+12%");
    EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.375f), "+38%");
}

TEST_F(LeagueViewRules, ASeasonsEndTellsOfArrivalsOnceAndOfTopFivePlacesEachTime) {
    // wasChampion is the flag kept from earlier seasons, and the ChampionFlag that comes back is
    // its new value.
    const auto events = [](std::string newLeague, int position, int wasChampion) {
        LeagueReward reward;
        reward.NewLeague = std::move(newLeague);
        reward.Position = position;
        return LeagueRewardsDialog::EventsFor(reward, wasChampion);
    };
    // With the flag set, the season was already played in the top league, so the place counts
    // there, and position 0 adds the event for first place.
    const auto again = events("Champion", 0, 1);
    EXPECT_EQ(again.ReachedOnce, AdjustEvent::league_champion);
    EXPECT_THAT(again.EveryTime, ElementsAre(AdjustEvent::top_5_champion, AdjustEvent::top_1_champion));
    EXPECT_EQ(again.ChampionFlag, 1);

    // The same arrival without the flag means that the season was played one league lower, so the
    // place is booked for that league. NewLeague alone does not tell the two cases apart.
    const auto first = events("Champion", 0, 0);
    EXPECT_THAT(first.EveryTime, ElementsAre(AdjustEvent::top_5_genius_3));

    EXPECT_THAT(events("Pro2", 4, 0).EveryTime, ElementsAre(AdjustEvent::top_5_professional_1));
    // Landing below the top league clears the flag, so a later return counts as an arrival from
    // below again.
    EXPECT_EQ(events("Genius3", 2, 1).ChampionFlag, 0);
    // Positions count from 0: 4 above is the fifth place and earns the event, 5 is the sixth and
    // does not.
    EXPECT_THAT(events("Pro2", 5, 0).EveryTime, IsEmpty());
    const auto none = events("Beginner1", 0, 0);
    EXPECT_THAT(none.ReachedOnce, IsEmpty());
    EXPECT_THAT(none.EveryTime, IsEmpty());
}

TEST_F(LeagueViewRules, TheReminderShowsTheRowsAroundMine) {
    const LeagueTier tier = Tier(25, 3, 2);
    // The default tier is written out because a default argument cannot use the local one. A
    // missing choice becomes First with an empty list, which no expectation below has, so it
    // cannot pass for a real reminder.
    const auto choose = [&](std::vector<EventLeaderboardMember> board, const LeagueTier& within = Tier(25, 3, 2)) {
        const auto choice = LeagueReminderDialog::Choose(board, within, Me);
        return choice ? std::pair(choice->State, Places(choice->Members))
                      : std::pair(LeagueReminderDialog::LeaderboardReminderState::First, std::vector<std::string>{});
    };
    using State = LeagueReminderDialog::LeaderboardReminderState;
    EXPECT_EQ(choose(Board(30, 1)), std::pair(State::First, std::vector<std::string>{"me:0", "2:1", "3:2"}));
    // Unless the player leads, the player's row comes last whatever its rank, so the list is not
    // in order of rank. Within the promotion zone the rows before it come from the top of the
    // board; below the zone they are its last two places.
    EXPECT_EQ(choose(Board(30, 2)), std::pair(State::AlmostFirst, std::vector<std::string>{"1:0", "3:2", "me:1"}));
    EXPECT_EQ(choose(Board(30, 5)),
              std::pair(State::AlmostFirst, std::vector<std::string>{"1:0", "2:1", "3:2", "me:4"}));
    EXPECT_EQ(choose(Board(30, 12)),
              std::pair(State::AlmostPromotion, std::vector<std::string>{"4:3", "5:4", "me:11"}));
    // With 29 of 30 staying, the promotion zone has a single place, so only one row can stand
    // before the player's.
    EXPECT_EQ(choose(Board(30, 12), Tier(29, 1, 0)),
              std::pair(State::AlmostPromotion, std::vector<std::string>{"1:0", "me:11"}));
    // The points it names are the board's: into the promotion zone takes one more than its last place has, as the
    // league's tab says of the same board.
    const auto points = [&](std::vector<EventLeaderboardMember> board) {
        const auto choice = LeagueReminderDialog::Choose(board, tier, Me);
        return choice ? LeagueReminderDialog::PointsToGo(choice->State, choice->Members) : std::nullopt;
    };
    EXPECT_EQ(points(Board(30, 1)), std::nullopt);
    // 999 - 995 = 4 is the plain gap. Place 12 below needs 995 - 988 = 7 and one more. PointsToGo
    // is given the chosen rows and not the board, so the row to pass has to be among them.
    EXPECT_EQ(points(Board(30, 5)), 4) << "behind first place";
    EXPECT_EQ(points(Board(30, 12)), 8);
    LeagueRow mine;
    EXPECT_EQ(LeagueRows::StatusMessage(LeagueRows::Build(Board(30, 12), {}, tier, Me, &mine), mine),
              "Just 8 points to the promotion zone!");
    // Not on the board, or no zone to reach: no reminder, for its leader neither.
    EXPECT_FALSE(LeagueReminderDialog::Choose(Board(30), tier, Me));
    EXPECT_FALSE(LeagueReminderDialog::Choose(Board(30, 12), Tier(30, 0, 0), Me));
    EXPECT_FALSE(LeagueReminderDialog::Choose(Board(30, 1), Tier(30, 0, 0), Me));
}

TEST_F(LeagueViewRules, WithoutLeaguesTheViewsFallBackToTheirEmptyState) {
    // No social service at all: leagues off, not registered, no board, no tier.
    EXPECT_FALSE(LeagueViews::CurrentTier());
    EXPECT_FALSE(LeagueViews::Leaderboard());
    EXPECT_THAT(LeagueViews::CurrentLeague(), IsEmpty());
    // The helpers answer with usable defaults: an index of 0, and for the time left the caller's
    // own text unchanged.
    EXPECT_EQ(LeagueViews::TierIndex("Pro1"), 0);
    EXPECT_EQ(LeagueViews::TimeLeftText("Soon!"), "Soon!");

    // Even without a league to ask about, the list keeps one row, the bonus, and that row still
    // promises points.
    const std::vector<std::shared_ptr<LeagueActionCellData>> actions = LeagueActionsDialog::BuildRows(nullptr);
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions.front()->Action, LeagueActionCellData::BonusAction);
    EXPECT_GT(actions.front()->Points, 0);

    auto& list = AddOverlay<LeagueListView>("UI/Leagues/LeagueListView");
    list.RenderLeaderboard(Board(30, 3), {}, nullptr);
    EXPECT_THAT(list.Rows(), IsEmpty());
    const LeagueTier tier = Tier(25, 3, 2);
    list.RenderLeaderboard(Board(30, 3), {}, &tier);
    EXPECT_EQ(list.Rows().size(), 32u);
    // Rendering without a tier has to clear the 32 rows of the call before, not merely add none.
    list.RenderLeaderboard(Board(30, 3), {}, nullptr);
    EXPECT_THAT(list.Rows(), IsEmpty());
    RunFor(1s);
}

// A row's button follows its own action, also in a cell that showed another's: the day's challenge hides its button
// while there is none to play, and that cell, given another action, shows the button again.
TEST_F(LeagueViewRules, ARowsButtonFollowsItsOwnActionInACellThatShowedAnother) {
    const Task<bool> shown = LeagueActionsDialog::Display();
    const GameObject& dialog = WaitFor("LeagueActionsDialog");
    RunFor(1s);
    // The hidden button below depends on there being no challenge to play, so the test stops here
    // if there is one.
    ASSERT_FALSE(DailyChallengeManager::IsDailyChallengeAvailable());
    LeagueActionLineItem& cell = *dialog.GetComponentsInChildren<LeagueActionLineItem>().at(0);
    const Ref<GameObject> button = Find("actionButton", cell);
    ASSERT_TRUE(button);
    const auto buttonShows = [&](std::string action) {
        // A fresh row goes into the same cell each time, so what the button shows after a call can
        // be left over only from the cell's earlier rows.
        auto row = std::make_shared<LeagueActionCellData>();
        row->Action = std::move(action);
        cell.SetData(std::move(row), *cell.ContainingView);
        return button->ActiveSelf();
    };
    EXPECT_TRUE(buttonShows(LeagueAction::WinMatch));
    EXPECT_FALSE(buttonShows(LeagueAction::CompleteDailyChallenge));
    // The order is the point: this is the action of the first call again, but now the cell comes
    // from a row that hid the button.
    EXPECT_TRUE(buttonShows(LeagueAction::WinMatch));
    EXPECT_TRUE(buttonShows(LeagueActionCellData::BonusAction));
    PressBack();
    EXPECT_TRUE(RunUntil([&] { return shown.IsCompleted(); }));
}

// Without a service to ask, the board cannot load: the tab says so, rather than asking for a win that would not help.
TEST_F(LeagueViewRules, ABoardThatCouldNotLoadIsNotCalledEmpty) {
    UseContent(LeaguesUnlocked());
    GivePlayer(R"({"playerStats": {"gamesPlayed": 12}, "flags": {"LeaguesTutorialAutoPrompt": 1}})");
    Await(AddOverlay<LeagueDialog>("UI/Leagues/LeagueDialog").Display());
    RunFor(1s);
    // A board that failed to load and one without points have separate messages, so both are
    // checked: the right one showing does not prove that the other is hidden.
    EXPECT_TRUE(IsShowing("LeagueDialog/boardUnreachableMessage"));
    EXPECT_FALSE(IsShowing("LeagueDialog/scorePointsMessage"));
}

} // namespace
} // namespace glimmer::test
