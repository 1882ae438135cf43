/*
 * Runs the commands that start a seasonal achievement and sell its last chance, and compares each
 * refusal text with the expected one, where an empty text means the command was accepted.
 * Templates are built as JSON, the clock is moved to a chosen UTC moment, and the commands then
 * act on the player record that the assertions read back. Record, clock and content are shared by
 * the steps of a test, so a step that must start clean first clears what an earlier one left. An
 * extension needs an activated season that has ended, so those tests activate first and move the
 * clock afterwards.
 */
#include "meta/seasonal/SeasonalAchievementCommands.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "meta/seasonal/SeasonWindow.h"
#include "support/game/CommandTest.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

// The number is also written out in the JSON patches and in the name "test_season_611901" used
// below, so it can't be changed here alone.
constexpr int Season = 611901;
constexpr int OtherSeason = 611902;
constexpr int Day = 24 * 60 * 60;

/// A season of three tiers, with a last chance of 2 days for 50 gems, bought within 3 days of the end.
std::string SeasonJson(int etid, std::string_view startDate, bool yearly, std::string_view extra = "") {
    // Both startDate and extra are pasted in as raw JSON. The extra text lands right after the
    // last field, so it has to bring its own leading comma, as in `, "eventType": 1`.
    return fmt::format(
        R"({{"entityTemplateId": {}, "name": "test_season_{}", "tags": ["SeasonalAchievement", "Achievement"],
        "components": {{
          "feature": {{"requirements": {{"unlock": [
            {{"requirementType": "FlagRequirement", "checkSubject": "season_locked", "checkType": "LessThan", "checkAmount": 1}}]}}}},
          "achievement": {{"tierReset": true, "tiers": [
            {{"goals": [{{"score": 5}}]}}, {{"goals": [{{"score": 10}}]}}, {{"goals": [{{"score": 20}}]}}]}},
          "seasonalAchievement": {{"startDate": {}, "durationSeconds": {}, "repeatYearly": {},
            "allowLastChance": true, "lastChanceSeconds": {}, "lastChanceCoinCost": 50, "lastChanceAllowanceDays": 3{}}}}}}})",
        etid, etid, startDate, 30 * Day, yearly, 2 * Day, extra);
}

class SeasonalAchievementCommandTest : public test::CommandTest {
protected:
    SeasonalAchievementCommandTest() {
        // The two windows overlap: 20 December to 19 January and 25 December to 24 January. That
        // gives a moment when both are open (26 December) and one when only the second still is
        // (20 January).
        UseContent({SeasonJson(Season, R"({"year": 2026, "month": 12, "day": 20})", true),
                    SeasonJson(OtherSeason, R"({"year": 2026, "month": 12, "day": 25})", true)});
    }

    // Passes only the difference from the present moment, so calls don't add up. The difference is
    // negative when a test steps back to an earlier moment.
    static void SetNow(DateTime utc) { PassTime(Seconds((utc - Now()).TotalSeconds())); }

    // Returns the refusal text, empty when the season was started. The default event id of -1 is
    // for seasons that have no board.
    static std::string Activate(int etid, int year, std::int64_t eventId = -1) {
        return Refusal(ActivateSeasonalAchievementCommand::Create(
            {.AchievementEtid = etid, .LeaderboardEventInstanceId = eventId, .StartDateYear = year}));
    }

    static std::string Extend(int etid = Season) {
        return Refusal(ExtendSeasonalAchievementCommand::Create({.SeasonalAchievementEtid = etid}));
    }

    // With no active season this reads as the message's defaults, so etid() is 0.
    static const game::ActiveSeasonalAchievementState& Active() {
        return Record().seasonal_achievement_state().active_state();
    }

    // The map's operator[] adds an empty entry when there is none, so merely calling this changes
    // the record. A test that asks whether an entry exists has to look in the map itself.
    static game::AchievementState& Progress(int etid = Season) {
        return (*Record().mutable_achievement_states())[etid];
    }
};

TEST_F(SeasonalAchievementCommandTest, AnOccurrenceStartsWithinItsWindowOnly) {
    struct Case {
        DateTime Now;
        int Year;
        std::string Refusal;
    };
    const std::string outside = "current time not in date range for seasonal achievement";
    // Thirty days from 20 December are twelve in December and eighteen in January, so the window
    // ends at 19 January 00:00. The start belongs to the window and the end does not, which the
    // second and the last case pin down.
    for (const auto& [now, year, refusal] : std::vector<Case>{
             {DateTime::Utc(2026, 12, 19, 23, 59, 59), 2026, outside},
             {DateTime::Utc(2026, 12, 20), 2026, ""},
             // Seen in January through last year's occurrence, which alone holds it.
             {DateTime::Utc(2027, 1, 5), 2026, ""},
             {DateTime::Utc(2027, 1, 5), 2027, outside},
             {DateTime::Utc(2027, 1, 19), 2026, outside},
         }) {
        SCOPED_TRACE(now.ToString());
        // A season started by an earlier case would otherwise still be active and change the
        // refusal.
        Record().clear_seasonal_achievement_state();
        SetNow(now);
        EXPECT_EQ(Activate(Season, year), refusal);
        EXPECT_EQ(Active().etid(), refusal.empty() ? Season : 0);
    }
}

TEST_F(SeasonalAchievementCommandTest, ActivationIsRefusedWhileTheLastOccurrenceRunsAndStartsAfreshAfterIt) {
    // On 26 December both seasons are within their windows, so the refusals that follow can't come
    // from the date.
    SetNow(DateTime::Utc(2026, 12, 26));
    Run(ActivateSeasonalAchievementCommand::Create({.AchievementEtid = Season, .StartDateYear = 2026}));
    Progress().set_score(4);
    EXPECT_EQ(Activate(OtherSeason, 2026), "already has active seasonal achievement");
    EXPECT_EQ(Activate(Season, 2026), "already has active seasonal achievement");

    // Once it is locked it no longer stands in the way.
    (*Record().mutable_flags())["season_locked"] = 1;
    // Both templates read the same flag, and 1 is not less than 1, so the season asked for fails
    // its own requirement as well.
    EXPECT_EQ(Activate(OtherSeason, 2026), "seasonal et didnt pass unlock feature reqs");
    (*Record().mutable_flags())["season_locked"] = 0;

    // A bought extension keeps the season going for the player, not against the next activation: the service issues
    // none while the extension runs.
    SetNow(DateTime::Utc(2027, 1, 20));
    *Progress().mutable_seasonal_extended_end_timestamp() = ToTimestamp(DateTime::Utc(2027, 1, 21));
    // On 20 January the first season is a day past its end but its extension runs until the 21st,
    // while the second season is open until the 24th.
    EXPECT_EQ(Activate(OtherSeason, 2026), "");
    EXPECT_EQ(Active().etid(), OtherSeason);

    // A year on, the same season starts again without last year's progress or extension.
    Progress().set_seasonal_did_extend(true);
    // This lies in the occurrence from 20 December 2027, and the other season ended long before,
    // so nothing holds the place.
    SetNow(DateTime::Utc(2027, 12, 21));
    EXPECT_EQ(Activate(Season, 2027), "");
    EXPECT_EQ(Active().start_date_year(), 2027);
    // Activation removes the whole entry. Progress() can't be used for this check, because it
    // would create the entry anew.
    EXPECT_FALSE(Record().achievement_states().contains(Season));
}

TEST_F(SeasonalAchievementCommandTest, ActivationRefusesWhatIsNoSeasonOrAnUnboundBoard) {
    // The clock is not set in this test, so it relies on the fixture's starting time lying within
    // the thirty days from 1 March 2026.
    UseContent({SeasonJson(611903, R"({"year": 2026, "month": 3, "day": 1})", false, R"(, "eventType": 1)"),
                R"({"entityTemplateId": 611904, "tags": ["SeasonalAchievement"], "components": {"feature": {}}})"});
    // A template without the seasonal component and an id without a template get the same refusal;
    // the second also raises an error, which is checked next.
    EXPECT_EQ(Activate(611904, 2026), "null components on seasonal et");
    EXPECT_EQ(Activate(611999, 2026), "null components on seasonal et");
    EXPECT_TRUE(TookError("Failed to find entity template by id 611999"));
    EXPECT_EQ(Activate(611903, 2026, 0), "invalid seasonal leaderboard event instance id");

    // A board replaces the template's earlier entry, rewarded or not.
    (*Record().mutable_seasonal_achievement_state()->mutable_leaderboards())[611903].set_is_rewarded(true);
    EXPECT_EQ(Activate(611903, 2026, 77), "");
    const auto& board = Record().seasonal_achievement_state().leaderboards().at(611903);
    EXPECT_EQ(board.event_instance_id(), 77);
    EXPECT_FALSE(board.is_rewarded());
    // A season that does not repeat has no occurrence in any other year.
    Record().clear_seasonal_achievement_state();
    // The state is cleared first so that the season just started can't be the reason for the
    // refusal.
    EXPECT_EQ(Activate(611903, 2027, 77), "current time not in date range for seasonal achievement");
}

// A local start near New Year lies in another UTC year than its calendar date. The year that the service passes and
// the window that the command tests are one and the same, wherever the device is.
TEST_F(SeasonalAchievementCommandTest, ALocalSeasonAcrossNewYearStartsAndEndsByOneWindowInUtc) {
    struct Case {
        const char* Zone;
        int Month, Day, Hour;
        DateTime StartUtc;
    };
    // Midnight of 1 January in Tokyo, nine hours ahead, is 15:00 UTC on 31 December 2026. In New
    // York, five hours behind, 22:00 on 31 December is 03:00 UTC on 1 January 2027.
    for (const auto& [zone, month, day, hour, startUtc] : std::vector<Case>{
             {"Asia/Tokyo", 1, 1, 0, DateTime::Utc(2026, 12, 31, 15)},
             {"America/New_York", 12, 31, 22, DateTime::Utc(2027, 1, 1, 3)},
         }) {
        SCOPED_TRACE(zone);
        UseTimeZone(zone);
        UseContent({SeasonJson(
            Season, fmt::format(R"({{"year": 2026, "month": {}, "day": {}, "hour": {}, "type": 1}})", month, day, hour),
            true)});
        const auto window =
            SeasonWindowStartingIn(Template("test_season_611901").components().seasonal_achievement(), startUtc.Year());
        ASSERT_TRUE(window);
        EXPECT_EQ(window->StartUtc, startUtc);
        EXPECT_EQ(window->EndUtc, startUtc.AddDays(30));

        Record().clear_seasonal_achievement_state();
        Record().clear_achievement_states();
        // For the second zone this moves the clock back, since the first round ended in February.
        SetNow(startUtc);
        // A refused start leaves nothing active, so the right year can be tried straight after.
        EXPECT_EQ(Activate(Season, startUtc.Year() + 1), "current time not in date range for seasonal achievement");
        EXPECT_EQ(Activate(Season, startUtc.Year()), "");
        // It runs to its UTC end and not an hour less or more; the extension is measured from that end too.
        Progress().set_score(3);
        GivePlayer(R"({"wallet": {"92653": 50}})");
        SetNow(window->EndUtc.AddSeconds(-1));
        // The other season's window closed on 24 January, days before this moment, so the text
        // also shows that the active season is checked before the window.
        EXPECT_EQ(Activate(OtherSeason, 2026), "already has active seasonal achievement");
        EXPECT_EQ(Extend(), "active seasonal achievement not ended yet, cannot extend");
        // Exactly three days after the end still counts as within the allowance.
        SetNow(window->EndUtc.AddDays(3));
        EXPECT_EQ(Extend(), "");
    }
}

TEST_F(SeasonalAchievementCommandTest, TheLastChanceIsSoldOnceWithinItsAllowanceAndCostsItsPrice) {
    SetNow(DateTime::Utc(2026, 12, 20));
    Run(ActivateSeasonalAchievementCommand::Create({.AchievementEtid = Season, .StartDateYear = 2026}));
    const DateTime end = DateTime::Utc(2027, 1, 19);
    Progress().set_score(2);
    // Any earlier balance is dropped, so that the purse holds exactly the price of 50 and a
    // remainder of 0 proves the whole price was taken.
    Record().mutable_wallet()->erase(KnownETs::Coins);
    GivePlayer(R"({"wallet": {"92653": 50}})");

    SetNow(end.AddSeconds(-1));
    EXPECT_EQ(Extend(), "active seasonal achievement not ended yet, cannot extend");
    SetNow(end.AddDays(3).AddSeconds(1));
    EXPECT_EQ(Extend(), "cannot extend acheievement past allowance end time");
    // One second back from the refused moment, to the last one that is allowed.
    SetNow(end.AddDays(3));
    EXPECT_EQ(Extend(), "");

    EXPECT_EQ(Player().GetResourceValue(KnownETs::Coins, Now()), 0);
    EXPECT_TRUE(Progress().seasonal_did_extend());
    // The two days count from the purchase, not from the season's end: bought on 22 January, the
    // extension lasts until the 24th.
    EXPECT_EQ(ToDateTime(Progress().seasonal_extended_end_timestamp()), Now().AddDays(2));
    EXPECT_EQ(Extend(), "already extended seasonal achievement");
}

TEST_F(SeasonalAchievementCommandTest, AnExtensionIsRefusedForTheFirstFaultInOrderAndChangesNothing) {
    SetNow(DateTime::Utc(2026, 12, 20));
    Run(ActivateSeasonalAchievementCommand::Create({.AchievementEtid = Season, .StartDateYear = 2026}));
    SetNow(DateTime::Utc(2027, 1, 19));
    Record().mutable_wallet()->erase(KnownETs::Coins);
    // One gem short of the price, so that the last check in the order fails too. Each step below
    // repairs just the fault named before it, which lets the next one show.
    GivePlayer(R"({"wallet": {"92653": 49}})");

    EXPECT_EQ(Extend(OtherSeason), "no active seasonal achievement or mismatched seasonal etid");
    EXPECT_EQ(Extend(), "no achievement state for seasonal achievement");
    // Called only for its side effect of creating an empty entry.
    Progress();
    EXPECT_EQ(Extend(), "seasonal achievement has no progress made");
    // With three tiers, index 3 is past the last one and means complete. Index 1 below counts as
    // progress even with a score of 0.
    Progress().set_tier_index(3);
    EXPECT_EQ(Extend(), "seasonal achievement already completed");
    Progress().set_tier_index(1);
    // The patch changes only the fields it names; the price and dates of the template stay, as the
    // later refusals need.
    UseContent({R"({"entityTemplateId": 611901, "components": {"seasonalAchievement": {"lastChanceSeconds": 0}}})"});
    EXPECT_EQ(Extend(), "seasonal achievement bad last chance data");
    UseContent({R"({"entityTemplateId": 611901, "components": {"seasonalAchievement": {
                    "lastChanceSeconds": 60, "allowLastChance": false}}})"});
    EXPECT_EQ(Extend(), "last chance not allowed on this seasonal achievement");
    UseContent({R"({"entityTemplateId": 611901, "components": {"seasonalAchievement": {"allowLastChance": true}}})"});
    EXPECT_EQ(Extend(), "player cannot afford last chance coin cost");

    EXPECT_EQ(Player().GetResourceValue(KnownETs::Coins, Now()), 49);
    EXPECT_FALSE(Progress().seasonal_did_extend());
}

} // namespace
} // namespace glimmer
