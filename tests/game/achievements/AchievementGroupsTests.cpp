/*
 * Runs achievement groups through the AchievementsManager on a clock set by hand and checks which
 * achievements are active and when the set changes next. A test first sets the time, then loads
 * its own group and members with UseOnly, which also hands out a first set if the group can run.
 * After that it moves the clock and calls Refresh, and reads the result from the group's state in
 * the player's record. Most times are counted from second 1,000,000: slots begin at 0 and 36,000,
 * the cooldown at 72,000 and the next cycle at 86,400.
 */
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/services/LocalNotifManager.h"
#include "commands/achievements/AchievementCommands.h"
#include "common/ProtoContainers.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "support/Stepping.h"
#include "support/game/Achievements.h"
#include "support/game/CommandTest.h"
#include "support/game/Texts.h"

namespace glimmer {
namespace {

using namespace testing;
using test::AchievementContent;
using test::Await;

constexpr int Group = 610'901;
constexpr int A = 610'911;
constexpr int B = 610'912;
constexpr int C = 610'913;
/// The grid of two ten-hour slots a day, then four hours of cooldown, from Unix second 1,000,000 on.
constexpr auto TwoSlotsADay = R"("startTimestamp": 1000000, "groupDuration": 72000, "groupCooldown": 14400,
                                 "achievementDuration": 36000)";

// Puts the given JSON fields into the body of a group component. The doubled braces are literal
// ones for fmt; the single pairs take the id and the fields.
std::string GroupContent(std::string_view fields) {
    return fmt::format(R"({{"entityTemplateId": {}, "name": "e_test_group", "tags": ["AchievementGroup"],
                           "components": {{"achievementGroup": {{{}}}}}}})",
                       Group, fields);
}

// An achievement that belongs to Group. Further fields are joined with a comma, so they must come
// without one at the front.
std::string Member(int etid, std::string_view more = {}) {
    const std::string inGroup = fmt::format(R"("achievementGroupEtid": {})", Group);
    return AchievementContent(etid, "Swap", {1}, more.empty() ? inGroup : inGroup + ", " + std::string(more));
}

/// Only the test's groups and achievements, on a clock set to Unix seconds.
class AchievementGroupsTest : public test::CommandTest {
protected:
    static AchievementsManager& Achievements() { return *ServiceLocator::Achievements; }

    // Replaces the achievements on offer. Those in the present content are overridden with an
    // empty tag list, so that a search by tag no longer finds them. The time, and a player state
    // the first set depends on, must be set before the call, because that set is handed out here.
    static void UseOnly(std::vector<std::string> templates) {
        for (const game::EntityTemplate* et :
             Player().Templates().GetEntityTemplatesByTag(game::EntityTag::Achievement)) {
            templates.push_back(fmt::format(R"({{"entityTemplateId": {}, "tags": []}})", et->entity_template_id()));
        }
        UseContent(templates);
        test::ReadyAchievements();
    }

    // Shifts the offset by the distance from the present game time to the wanted one: with an
    // offset of 0 and a game time of 1,000,500, asking for 1,000,000 gives -500. It can go
    // backwards as well.
    static void SetNow(int64_t unixSeconds) {
        TimeManager& time = *ServiceLocator::Time;
        time.SetTimeOffset(time.GetTimeOffset() + (FromUnixTime(unixSeconds) - time.GameTime()));
    }

    // Null while the group has no state, which is not the same as a state with an empty set.
    static const game::AchievementGroupState* State() { return FindOrNull(Record().achievement_group_states(), Group); }
    // Copies the set, so that a result can be kept across a refresh. Empty both without a state
    // and with an empty one; use State to tell them apart.
    static std::vector<int> Active() {
        return State() ? std::vector<int>(State()->active_achievement_etids().begin(),
                                          State()->active_achievement_etids().end())
                       : std::vector<int>();
    }
    // Needs a group that has a state, as the pointer is not checked.
    static int64_t RefreshTime() { return ToUnixSeconds(ToDateTime(State()->refresh_timestamp())); }
    static void Refresh() { Await(Achievements().RefreshGroups()); }
    // Moves the achievement past its first tier, which leaves a reward to be claimed. The entry is
    // created if the record has none.
    static void Complete(int etid) { (*Record().mutable_achievement_states())[etid].set_tier_index(1); }

    /// What these tests call of the player is what the commands call, on the player that they run on.
    const CommandDraws _asACommand{Record()};
};

TEST_F(AchievementGroupsTest, TheSetChangesOnTheGroupsGridAndEmptiesForTheCooldown) {
    // 50,000 seconds into the cycle is the second slot. It ends at 1,072,000, and the refresh is
    // due one second later.
    SetNow(1'050'000);
    UseOnly({GroupContent(TwoSlotsADay), Member(A)});
    Refresh();
    EXPECT_THAT(Active(), ElementsAre(A));
    EXPECT_EQ(RefreshTime(), 1'072'001);

    // Nothing happens before the refresh time.
    SetNow(1'072'000);
    Refresh();
    EXPECT_EQ(RefreshTime(), 1'072'001);

    SetNow(1'072'001);
    Refresh();
    EXPECT_THAT(Active(), IsEmpty());
    EXPECT_EQ(RefreshTime(), 1'086'400);
    // The false asks for the group even though it has nothing active; the next start is the stored
    // refresh time, 1,000,000 + 86,400.
    EXPECT_EQ(Achievements().GetNextGroupAchievementStartTime(*Achievements().GetAchievementGroup(Group, false)),
              FromUnixTime(1'086'400));

    SetNow(1'086'400);
    Refresh();
    EXPECT_THAT(Active(), ElementsAre(A));
    // The new cycle's first slot ends at 1,086,400 + 36,000 = 1,122,400, again plus one second.
    EXPECT_EQ(RefreshTime(), 1'122'401);
}

TEST_F(AchievementGroupsTest, ARequiredMemberIsPickedFirstAndTheSetIsNotPickedAgain) {
    SetNow(1'010'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "numAchievements": 2)"), Member(A), Member(B),
             Member(C, R"("requiredInGroup": true)")});
    ASSERT_THAT(Active(), SizeIs(2));
    // The required member takes the first place; the second is drawn from A and B.
    EXPECT_EQ(Active()[0], C);
    const int other = Active()[1] == A ? B : A;

    // Without repeats the next slot may take only the member that was left out; the second pick finds none.
    SetNow(1'036'001);
    Refresh();
    // Two are wanted but one is left, so the set is smaller and an error is logged, rather than a
    // member repeated.
    EXPECT_THAT(Active(), ElementsAre(other));
    EXPECT_TRUE(TookError("No valid achievements to pick from"));
}

// An older save holds the set in its single field: that member is in the set as much as one of the list.
TEST_F(AchievementGroupsTest, TheSetOfAnOlderSaveHoldsTheGroupBackAndIsNotPickedAgain) {
    SetNow(1'010'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "numAchievements": 2, "skipRefreshIfClaimable": true)"),
             Member(A), Member(B)});
    // Rewrites the set that UseOnly handed out into the older form: the list is emptied and the
    // single field names A, due at the second slot.
    game::AchievementGroupState& state = (*Record().mutable_achievement_group_states())[Group];
    state.clear_active_achievement_etids();
    state.set_active_achievement_etid(A);
    state.mutable_refresh_timestamp()->set_seconds(1'036'001);
    Complete(A);
    SetNow(1'036'001);
    Refresh();
    EXPECT_EQ(State()->active_achievement_etid(), A) << "its reward is still to be claimed";
    // The refresh held back has not moved the older field into the list either.
    EXPECT_THAT(Active(), IsEmpty());

    (*Record().mutable_achievement_states())[A].set_tier_index(0);
    // The time is still past the refresh, but nothing is to be claimed now, so the group moves on.
    // A counts as the last set, and B is left.
    Refresh();
    EXPECT_THAT(Active(), ElementsAre(B));
    EXPECT_TRUE(TookError("No valid achievements to pick from"));
}

TEST_F(AchievementGroupsTest, AMemberHandedOutRestsForTheNextTwoActivations) {
    // One a slot, repeats allowed: only the rest decides, so the order is forced once the first is drawn.
    SetNow(1'010'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "minRepeatCount": 2, "allowRepeats": true)"), Member(A),
             Member(B), Member(C)});
    std::vector<int> picks = Active();
    // The clock jumps from the second slot into the next cycle without a refresh in the cooldown,
    // so these are three activations in a row. With A, C, B drawn so far, C and B are resting and
    // A must come back.
    for (const int64_t slotStart : {1'036'001, 1'086'400, 1'122'401}) {
        SetNow(slotStart);
        Refresh();
        ASSERT_THAT(Active(), SizeIs(1));
        picks.push_back(Active()[0]);
    }
    ASSERT_THAT(picks, SizeIs(4));
    EXPECT_THAT((std::vector{picks[0], picks[1], picks[2]}), UnorderedElementsAre(A, B, C));
    EXPECT_EQ(picks[3], picks[0]) << "back once two others have been handed out since";
}

// The group's command draws its set on the player's default stream, so that a copy of the player that runs the same
// commands, as the cloud's does, hands out the same sets and draws alike after them.
TEST_F(AchievementGroupsTest, EveryCopyOfThePlayerHandsOutTheSameSetsAndDrawsAlikeAfterThem) {
    constexpr int D = 610'914;
    SetNow(1'000'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "numAchievements": 2, "allowRepeats": true)"), Member(A),
             Member(B), Member(C), Member(D)});
    // Taken after the first set was handed out, so both runs start from the same set and the same
    // place in the random stream.
    const game::Player saved = Record();
    const auto play = [&] {
        std::string sets;
        // The refresh at 1,000,000 changes nothing, since the first set holds until 1,036,001. The
        // last time is the start of the third cycle, 1,000,000 + 2 * 86,400.
        for (const int64_t slotStart : {1'000'000, 1'036'001, 1'086'400, 1'122'401, 1'172'800}) {
            SetNow(slotStart);
            Refresh();
            sets += fmt::format("{} ", fmt::join(Active(), ","));
        }
        const int replaced = Active().at(0);
        const int pick = Await(Achievements().ReplaceAchievement(Group, replaced));
        EXPECT_THAT(Active(), Contains(pick)) << "the answer is what the set holds";
        // The extra roll shows where the stream stands: a draw too many or too few would change it
        // even if the sets agreed.
        return fmt::format("{}then {} and {}", sets, pick,
                           Player().Random().RollRaw(RandomManager::DefaultRandomNameState));
    };
    const std::string first = play();
    Record() = saved;
    EXPECT_EQ(play(), first);
    const std::vector<std::string> words = Split(first, ' ');
    // The first five words are the five sets. If they were all alike, the two runs would agree
    // without showing that anything was drawn.
    EXPECT_GT(std::set<std::string>(words.begin(), words.begin() + 5).size(), 1u) << "the sets are drawn: " << first;
}

// A handed-out achievement's goals are scaled by a fresh reading of the player's engagement, which the hand-out stores.
TEST_F(AchievementGroupsTest, AnAchievementHandedOutStoresAFreshReadingOfTheEngagementItsGoalsFollow) {
    std::string scaled = Member(A);
    // Goes in before the last two characters, so it relies on the achievement's JSON ending in its
    // closing braces.
    scaled.insert(scaled.size() - 2, R"(, "engagementMod": {"key": "goal_scale", "requirements": [],
        "dailyTurnsAvg": {"minDays": 0, "avgDays": 1}, "modValues": [{"maxThreshold": 5, "value": 1.25}]})");
    // A stale value that must not survive. It is set before UseOnly, as the hand-out there takes
    // the new reading.
    GivePlayer(R"({"engagementModValues": {"goal_scale": 9}})");
    SetNow(1'010'000);
    UseOnly({GroupContent(TwoSlotsADay), scaled});
    ASSERT_THAT(Active(), ElementsAre(A));
    // This player's reading falls under the only step, up to 5, whose value is 1.25. A float holds
    // 1.25 exactly, so an exact comparison works.
    EXPECT_EQ(Record().engagement_mod_values().at("goal_scale"), 1.25f);
}

TEST_F(AchievementGroupsTest, AFinishedSetWaitsForItsClaimButAnEmptyOneDoesNot) {
    SetNow(1'050'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "skipRefreshIfClaimable": true)"), Member(A), Member(B)});
    Refresh();
    const std::vector<int> set = Active();
    Complete(set[0]);

    // Within the cooldown, past the refresh due at 1,072,001. Without the unclaimed reward the set
    // would have been emptied here.
    SetNow(1'080'000);
    Refresh();
    EXPECT_EQ(Active(), set) << "the reward is still to be claimed";

    // Unclaimed and empty, as after the cooldown began, it earns nothing and must not hold the group back.
    (*Record().mutable_achievement_group_states())[Group].clear_active_achievement_etids();
    (*Record().mutable_achievement_group_states())[Group].mutable_refresh_timestamp()->set_seconds(1'086'400);
    SetNow(1'086'400);
    // The completed member's state is unchanged, yet it no longer counts because it is not in the
    // set.
    Refresh();
    EXPECT_THAT(Active(), SizeIs(1));
    EXPECT_EQ(RefreshTime(), 1'122'401);
}

TEST_F(AchievementGroupsTest, AReplacementTakesOutTheCompletedOrTheNamedAndPicksFromOutsideTheSet) {
    SetNow(1'050'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "numAchievements": 2)"), Member(A), Member(B), Member(C)});
    Refresh();
    ASSERT_THAT(Active(), SizeIs(2));
    const int done = Active()[0];
    const int open = Active()[1];
    // The id of the member left out, found by subtraction: with A and C in the set, A + B + C - A
    // - C is B.
    const int rest = A + B + C - done - open;
    const int64_t refresh = RefreshTime();
    EXPECT_THAT(Await(Achievements().ReplaceCompletedAchievements(Group)), IsEmpty()) << "nothing is complete yet";
    EXPECT_THAT(Active(), ElementsAre(done, open));

    Complete(done);
    // Only one member lies outside the set. The completed one must not be picked again in the very
    // replacement that takes it out.
    EXPECT_THAT(Await(Achievements().ReplaceCompletedAchievements(Group)), ElementsAre(rest));
    EXPECT_THAT(Active(), UnorderedElementsAre(open, rest));
    // The one taken out is outside the set again, and so the only one to pick.
    EXPECT_EQ(Await(Achievements().ReplaceAchievement(Group, open)), done);
    EXPECT_THAT(Active(), UnorderedElementsAre(rest, done));
    EXPECT_EQ(RefreshTime(), refresh) << "a replacement keeps the set's time";
}

TEST_F(AchievementGroupsTest, AGroupLosesItsStateWhileItsRequirementsFail) {
    SetNow(1'050'000);
    UseOnly({GroupContent(std::string(TwoSlotsADay) + R"(, "requirements": [{"requirementType": "CounterRequirement",
             "checkSubject": "grouped", "checkType": "GreaterThanOrEqualTo", "checkAmount": 1}])"),
             Member(A)});
    GivePlayer(R"({"counters": {"grouped": 1}})");
    // UseOnly ran while the counter was still missing, so the group gets its first set only with
    // this refresh.
    Refresh();
    ASSERT_THAT(Active(), ElementsAre(A));
    EXPECT_TRUE(Achievements().GetAchievementGroup(Group, true));

    GivePlayer(R"({"counters": {"grouped": 0}})");
    Refresh();
    // The whole state is removed, not just the set. With true, GetAchievementGroup returns the
    // group only while it runs.
    EXPECT_FALSE(State());
    EXPECT_FALSE(Achievements().GetAchievementGroup(Group, true));
}

TEST_F(AchievementGroupsTest, AGroupWithoutASlotLengthStaysIdle) {
    // Without achievementDuration there is no slot to place the time in, so no state is created
    // and nothing is handed out.
    SetNow(1'050'000);
    UseOnly({GroupContent(R"("startTimestamp": 1000000, "groupDuration": 72000, "groupCooldown": 14400)"), Member(A)});
    Refresh();
    EXPECT_FALSE(State());
}

TEST_F(AchievementGroupsTest, RemindersStopAtTheFirstGroupThatDoesNotRun) {
    // Both groups run all day, every day, from today's midnight; the reminders come at noon.
    constexpr int OtherGroup = 610'902;
    // The offset of 43200 seconds is 12 hours after the group's daily start at midnight.
    const std::string everyDay =
        fmt::format(R"("startTimestamp": {}, "groupDuration": 86400, "achievementDuration": 86400,
        "dailyNotif": {{"sheet": "Notifications", "key": "daily_tasks_notif"}}, "dailyNotifTriggerOffset": 43200)",
                    ToUnixSeconds(Now().Date()));
    // Only the first group has a requirement. Its counter is not set yet, so it does not run,
    // while the second one could.
    UseOnly({GroupContent(everyDay + R"(, "requirements": [{"requirementType": "CounterRequirement",
             "checkSubject": "grouped", "checkType": "GreaterThanOrEqualTo", "checkAmount": 1}])"),
             Member(A),
             fmt::format(R"({{"entityTemplateId": {}, "name": "e_test_other_group", "tags": ["AchievementGroup"],
                             "components": {{"achievementGroup": {{{}}}}}}})",
                         OtherGroup, everyDay),
             AchievementContent(B, "Swap", {1}, fmt::format(R"("achievementGroupEtid": {})", OtherGroup))});
    test::UseEnglishTexts();
    // Starts with an empty notification manager, so that two calls do not add up. The offsets are
    // sorted because the reminders of both groups fall at the same times.
    const auto scheduled = [] {
        LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
        Achievements().ScheduleLocalNotifications();
        std::vector<int> offsets;
        for (const PendingNotification& pending : notifications.PendingNotifications()) {
            offsets.push_back(pending.TimeOffsetSeconds);
        }
        std::ranges::sort(offsets);
        return offsets;
    };
    EXPECT_THAT(scheduled(), IsEmpty()) << "the first group does not run, so neither gets any";

    GivePlayer(R"({"counters": {"grouped": 1}})");
    const std::vector<int> offsets = scheduled();
    ASSERT_THAT(offsets, SizeIs(8)) << "four days for each group";
    // The first is for tomorrow, not today.
    const double tomorrowNoon = (Now().Date().AddDays(1).AddHours(12) - Now()).TotalSeconds();
    // The clock may run on between the scheduling and this line, hence the two seconds of
    // tolerance.
    EXPECT_NEAR(offsets.front(), tomorrowNoon, 2);
    // Four days a group: the last reminder comes three days after the first.
    EXPECT_NEAR(offsets.back(), tomorrowNoon + 3 * 86'400, 2);
}

} // namespace
} // namespace glimmer
