/*
 * Follows the manager of seasonal achievements through start-ups at chosen moments and checks
 * which season it starts, shows, offers an extension for or notifies about. Each start-up moves
 * the clock, makes a new manager and calls Init, while the player record lives on, so a season
 * started earlier is found again by the next manager. Tests change flags, progress or content
 * between start-ups to open or close a single condition. The queries also read the record when
 * they are called, so some tests change it under a manager that is already running.
 */
#include "meta/seasonal/SeasonalAchievementsManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/services/LocalNotifManager.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "schema/discovery.pb.h"
#include "support/game/CommandTest.h"
#include "support/game/Texts.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

using testing::ElementsAre;
using testing::Pair;

// This template comes from the base content, and the fixture only patches it. The tests count on
// its start on 20 December and its length of thirty days.
constexpr int Winter = 611001;
constexpr int Other = 611911;
constexpr int Day = 24 * 60 * 60;

using SeasonalAchievement = SeasonalAchievementsManager::SeasonalAchievement;

class SeasonalAchievementsManagerTest : public test::CommandTest {
protected:
    SeasonalAchievementsManagerTest() {
        // The notification test compares whole English sentences, so the texts have to be in
        // place.
        test::UseEnglishTexts();
        // Open to everyone, and a second yearly season from 1 January that can be locked by a flag.
        UseContent({R"({"entityTemplateId": 96435, "components": {"feature": {"requirements": {"unlock": []}}}})",
                    R"({"entityTemplateId": 611001, "components": {"feature": {"requirements": {"unlock": []}},
                        "seasonalAchievement": {"allowLastChance": true, "lastChanceSeconds": 172800,
                                                "lastChanceCoinCost": 50, "lastChanceAllowanceDays": 3}}})",
                    fmt::format(R"({{"entityTemplateId": {}, "inherits": "e_seasonal_winter", "components": {{
                        "feature": {{"requirements": {{"unlock": [{{"requirementType": "FlagRequirement",
                            "checkSubject": "other_locked", "checkType": "LessThan", "checkAmount": 1}}]}}}},
                        "seasonalAchievement": {{"startDate": {{"year": 2026, "month": 1, "day": 1}}}}}}}})",
                                Other)});
    }

    static void SetNow(DateTime utc) { PassTime(Seconds((utc - Now()).TotalSeconds())); }

    /// A start-up at that moment: the manager is made afresh and starts what it may.
    static SeasonalAchievementsManager& StartUpAt(DateTime utc) {
        // The clock has to be set before Init, which decides by the present moment what to start.
        // The new manager takes the place of the former one, so a reference from an earlier
        // start-up must not be used after the next.
        SetNow(utc);
        SeasonalAchievementsManager& manager = ServiceLocator::SeasonalAchievements.Emplace();
        manager.Init();
        return manager;
    }

    // Gives a pair of zeros when no season is active.
    static std::pair<int, int> ActiveState() {
        const auto& active = Record().seasonal_achievement_state().active_state();
        return {active.etid(), active.start_date_year()};
    }

    // Reduces a season to its id and start year, so that it compares and prints easily; no season
    // stays no season.
    static std::optional<std::pair<int, int>> Shown(const std::optional<SeasonalAchievement>& season) {
        return season ? std::optional(std::pair(season->Etid, season->StartYear())) : std::nullopt;
    }

    // Creates the entry if it is missing, so a call is enough to change the record.
    static game::AchievementState& Progress() { return (*Record().mutable_achievement_states())[Winter]; }
};

TEST_F(SeasonalAchievementsManagerTest, AWinterSeasonSeenInJanuaryIsLastYearsAndEndsAfterThirtyDays) {
    (*Record().mutable_flags())["other_locked"] = 1;
    // On 5 January both yearly seasons are within their windows. The flag set above shuts out the
    // other one, which leaves Winter as the only season that can start.
    SeasonalAchievementsManager& manager = StartUpAt(DateTime::Utc(2027, 1, 5));

    std::vector<std::pair<int, DateTime>> winters;
    for (const SeasonalAchievement& season : manager.Instances()) {
        if (season.Etid == Winter) {
            winters.emplace_back(season.StartYear(), season.EndTimeUtc());
        }
    }
    // The list reaches from the occurrence begun last year to the one that begins next year. The
    // year is that of the start, so the occurrence of 2026 is the one ending in January 2027.
    EXPECT_THAT(winters, ElementsAre(Pair(2026, DateTime::Utc(2027, 1, 19)), Pair(2027, DateTime::Utc(2028, 1, 19)),
                                     Pair(2028, DateTime::Utc(2029, 1, 19))));
    EXPECT_EQ(ActiveState(), std::pair(Winter, 2026));
    EXPECT_EQ(Shown(manager.GetActiveSeasonalAchievement()), std::pair(Winter, 2026));
    EXPECT_TRUE(manager.IsActive() && manager.IsVisible());
    // No value at all means that nothing may be started now, here because a season holds the
    // place. An empty list would be a different answer.
    EXPECT_EQ(manager.GetStartableSeasonalAchievements(false), std::nullopt);

    // Complete, it is no longer active for the views, but its widget stays and it still holds the place.
    Progress().set_tier_index(3);
    // Index 3 is past the last tier. The manager sees it without a new start-up, because it reads
    // the progress from the record.
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(Shown(manager.GetActiveSeasonalAchievement(false, true)), std::pair(Winter, 2026));
    (*Record().mutable_flags())["other_locked"] = 0;
    // The other season is unlocked now and its window is open, yet it has to wait for Winter's
    // end.
    EXPECT_EQ(manager.GetStartableSeasonalAchievements(false), std::nullopt);

    // At its end it is over, and the season that opened meanwhile starts at the next start-up.
    SeasonalAchievementsManager& later = StartUpAt(DateTime::Utc(2027, 1, 19));
    // The end itself no longer belongs to Winter, so midnight of the 19th is already free for the
    // other season.
    EXPECT_EQ(ActiveState(), std::pair(Other, 2027));
    EXPECT_EQ(Shown(later.GetActiveSeasonalAchievement()), std::pair(Other, 2027));
}

// The service offers the occurrence by the UTC year of its start, and the command accepts that very occurrence, also
// where New Year comes earlier or later than in UTC.
TEST_F(SeasonalAchievementsManagerTest, ALocalSeasonAtNewYearStartsOnEveryDevice) {
    (*Record().mutable_flags())["other_locked"] = 1;
    // Half past midnight on 1 January by the device's clock, so the UTC moment and even its UTC
    // year depend on the time zone.
    UseContent({R"({"entityTemplateId": 611001, "components": {"seasonalAchievement": {
                    "startDate": {"month": 1, "day": 1, "hour": 0, "minute": 30, "type": "DateType_Local"}}}})"});
    struct Case {
        const char* Zone;
        DateTime StartUtc;
    };
    // Tokyo reaches the start at 15:30 UTC on the last day of 2026, Los Angeles, eight hours
    // behind, at 08:30 UTC on the first day of 2027. The expected start year is therefore 2026 for
    // one and 2027 for the other.
    for (const auto& [zone, startUtc] : std::vector<Case>{{"Asia/Tokyo", DateTime::Utc(2026, 12, 31, 15, 30)},
                                                          {"America/Los_Angeles", DateTime::Utc(2027, 1, 1, 8, 30)}}) {
        SCOPED_TRACE(zone);
        UseTimeZone(zone);
        // The season started for the first zone would still be running in the second round and
        // hold the place.
        Record().clear_seasonal_achievement_state();
        SeasonalAchievementsManager& manager = StartUpAt(startUtc.AddMinutes(1));
        EXPECT_EQ(ActiveState(), std::pair(Winter, startUtc.Year()));
        const auto active = manager.GetActiveSeasonalAchievement();
        ASSERT_TRUE(active);
        EXPECT_EQ(active->StartTimeUtc, startUtc);
    }
}

TEST_F(SeasonalAchievementsManagerTest, NothingStartsOrShowsWhileTheFeatureIsLocked) {
    // Replaces the empty unlock list by a flag that this test never sets, so the check for more
    // than 0 fails.
    UseContent({R"({"entityTemplateId": 96435, "components": {"feature": {"requirements": {"unlock": [
                    {"requirementType": "FlagRequirement", "checkSubject": "seasons_on", "checkType": "GreaterThan",
                     "checkAmount": 0}]}}}})"});
    // Winter's window is open on this day, which leaves the lock as the only reason for not
    // starting.
    SeasonalAchievementsManager& manager = StartUpAt(DateTime::Utc(2026, 12, 24));
    EXPECT_FALSE(Record().has_seasonal_achievement_state());
    EXPECT_FALSE(manager.IsVisible());
    EXPECT_EQ(manager.GetStartableSeasonalAchievements(false), std::nullopt);
    // With true the lock is left out of account. Only Winter is listed, as the other season's next
    // window opens on 1 January.
    EXPECT_EQ(manager.GetStartableSeasonalAchievements(true).value().size(), 1u);
}

TEST_F(SeasonalAchievementsManagerTest, ACountryGatedSeasonStartsOnlyWhereTheGeoAnswerAllowsIt) {
    struct Case {
        game::SeasonalAchievementLocale Locale;
        std::optional<std::string> Country;
        bool Starts;
    };
    // The country must match in letter case too, as the second case shows. Without an answer
    // neither gated locale starts, not even the one that excludes a single country; only the open
    // one does.
    for (const auto& [locale, country, starts] : std::vector<Case>{
             {game::SeasonalAchievementLocale_USA, "United States", true},
             {game::SeasonalAchievementLocale_USA, "united states", false},
             {game::SeasonalAchievementLocale_USA, std::nullopt, false},
             {game::SeasonalAchievementLocale_NotUSA, "Germany", true},
             {game::SeasonalAchievementLocale_NotUSA, "United States", false},
             {game::SeasonalAchievementLocale_NotUSA, std::nullopt, false},
             {game::SeasonalAchievementLocale_Any, std::nullopt, true},
         }) {
        SCOPED_TRACE(fmt::format("{} {}", int(locale), country.value_or("none")));
        UseContent(
            {fmt::format(R"({{"entityTemplateId": 611001, "components": {{"seasonalAchievement": {{"locale": {}}}}}}})",
                         int(locale))});
        // Reset in each round, or the country of the case before would still answer where none is
        // given.
        GameState::GeoIp = nullptr;
        if (country) {
            GameState::GeoIp.Emplace().set_country(*country);
        }
        // Otherwise a season started by an earlier case would pass for a start in this one.
        Record().clear_seasonal_achievement_state();
        StartUpAt(DateTime::Utc(2026, 12, 24));
        EXPECT_EQ(ActiveState().first, starts ? Winter : 0);
    }
}

TEST_F(SeasonalAchievementsManagerTest, NotificationsComeWithinSixtyDaysAndFollowTheExtendedEnd) {
    (*Record().mutable_flags())["other_locked"] = 1;
    LocalNotifManager& notifications = ServiceLocator::LocalNotifs.Emplace();
    // Each call takes what was scheduled since the last, in whole days from now.
    size_t taken = 0;
    // The index is kept outside the lambda, so each call goes on where the last one stopped. This
    // needs one notification manager for the whole test, whose list only grows.
    const auto scheduled = [&] {
        std::vector<std::pair<std::string, int>> found;
        const auto& pending = notifications.PendingNotifications();
        for (; taken < pending.size(); ++taken) {
            // Half a day is added before the division, which rounds to the nearest day: thirty
            // minutes give 0, and a time a few seconds short of seven days still gives 7.
            found.emplace_back(pending[taken].Body, (pending[taken].TimeOffsetSeconds + Day / 2) / Day);
        }
        return found;
    };
    const std::string start = "Winter Glow has begun! Catch snowflakes and fill your chests.";
    const std::string nearEnd = "One day left to catch snowflakes in Winter Glow!";
    const std::string end = "Winter Glow is over. Thank you for playing!";

    // From 20 October to 20 December are 61 days, one more than the limit.
    StartUpAt(DateTime::Utc(2026, 10, 20)).ScheduleLocalNotifs();
    EXPECT_THAT(scheduled(), testing::IsEmpty());
    StartUpAt(DateTime::Utc(2026, 10, 22)).ScheduleLocalNotifs();
    // The start is 59 days away. The end, thirty days later, lies beyond sixty days and is still
    // scheduled, so the limit is measured to the start alone.
    EXPECT_THAT(scheduled(), ElementsAre(Pair(start, 59), Pair(nearEnd, 88), Pair(end, 89)));

    // Half an hour before the end the near-end time is past; the end is still ahead.
    SeasonalAchievementsManager& manager = StartUpAt(DateTime::Utc(2027, 1, 18, 23, 30));
    manager.ScheduleLocalNotifs();
    EXPECT_THAT(scheduled(), ElementsAre(Pair(end, 0)));
    Progress().set_seasonal_did_extend(true);
    *Progress().mutable_seasonal_extended_end_timestamp() = ToTimestamp(DateTime::Utc(2027, 1, 25, 23, 30));
    manager.ScheduleLocalNotifs();
    // The new end is exactly seven days from now, and the reminder comes a day before it. The same
    // manager picks up the extension from the record.
    EXPECT_THAT(scheduled(), ElementsAre(Pair(nearEnd, 6), Pair(end, 7)));
}

TEST_F(SeasonalAchievementsManagerTest, TheLastChanceIsDueWithinItsAllowanceAndTheEndedNoticeAfterIt) {
    (*Record().mutable_flags())["other_locked"] = 1;
    StartUpAt(DateTime::Utc(2026, 12, 24));
    Progress().set_score(2);
    // Every query makes a new start-up, so the answer rests on the record and not on what an
    // earlier manager remembered.
    const auto extendDue = [](DateTime at) { return Shown(StartUpAt(at).ShouldShowExtendDialog()); };
    EXPECT_EQ(extendDue(DateTime::Utc(2027, 1, 18)), std::nullopt);
    EXPECT_EQ(extendDue(DateTime::Utc(2027, 1, 19)), std::pair(Winter, 2026));
    // The allowance of three days from 19 January includes its last moment; one second later the
    // offer is gone.
    EXPECT_EQ(extendDue(DateTime::Utc(2027, 1, 22)), std::pair(Winter, 2026));
    EXPECT_EQ(extendDue(DateTime::Utc(2027, 1, 22, 0, 0, 1)), std::nullopt);

    // Not without progress, once complete, once refused, or for a season without a price.
    const auto notDueWith = [&](const std::function<void()>& change) {
        // The record is copied and put back, so each change is tried on its own. Content changes
        // are not undone, which is why the case without a price has to come last.
        const game::Player saved = Record();
        change();
        // 20 January lies within the allowance, so only the change can make the answer negative.
        const bool due = StartUpAt(DateTime::Utc(2027, 1, 20)).ShouldShowExtendDialog().has_value();
        Record() = saved;
        return !due;
    };
    EXPECT_TRUE(notDueWith([] { Progress().set_score(0); }));
    EXPECT_TRUE(notDueWith([] { Progress().set_tier_index(3); }));
    // The flag's name is the season's id followed by "_extend".
    EXPECT_TRUE(notDueWith([] { (*Record().mutable_flags())["611001_extend"] = 1; }));
    EXPECT_TRUE(notDueWith([] {
        UseContent(
            {R"({"entityTemplateId": 611001, "components": {"seasonalAchievement": {"lastChanceCoinCost": 0}}})"});
    }));

    // A bought extension reopens the season until its own end; ended without completion, the notice is due.
    Progress().set_seasonal_did_extend(true);
    *Progress().mutable_seasonal_extended_end_timestamp() = ToTimestamp(DateTime::Utc(2027, 1, 22));
    // The season's own end has passed, but the extension lasts until the 22nd, so the season
    // counts as active again and no notice is due.
    SeasonalAchievementsManager& extended = StartUpAt(DateTime::Utc(2027, 1, 21));
    EXPECT_EQ(Shown(extended.GetActiveSeasonalAchievement()), std::pair(Winter, 2026));
    EXPECT_EQ(extended.ShouldShowEndedDialog(), std::nullopt);
    SeasonalAchievementsManager& over = StartUpAt(DateTime::Utc(2027, 1, 22));
    // The extended end is exclusive like the normal one: at that very moment the season is over.
    EXPECT_EQ(Shown(over.ShouldShowEndedDialog()), std::pair(Winter, 2026));
    EXPECT_EQ(over.ShouldShowExtendDialog(), std::nullopt);
    Progress().set_tier_index(3);
    EXPECT_EQ(over.ShouldShowEndedDialog(), std::nullopt);
}

} // namespace
} // namespace glimmer
