#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/ProtoContainers.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/offers/LTOManager.h"
#include "support/Labels.h"
#include "support/game/DailyTasks.h"
#include "support/game/JourneyTest.h"
#include "ui/featurebar/LTOHUD.h"
#include "ui/framework/UIManager.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// A player with every feature of the lobby on, in Berlin, whose game starts on Friday 27 March 2026 at noon and is
/// left open on the lobby until Monday: three midnights of the player's own, three of UTC, and the night on which the
/// clocks go forward.
class LeftOpenForDays : public JourneyTest {
protected:
    static constexpr int DaysFromTheSandboxsWednesday = 16;

    LeftOpenForDays() {
        TurnEveryFeatureOn();
        UseTimeZone("Europe/Berlin");
        GivePlayer(R"({"playerStats": {"gamesPlayed": 30}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        // An offer that runs until Saturday at 18:00 UTC once it starts on Friday at noon.
        UseContent({R"({"entityTemplateId": "e_lto_test_weekend", "tags": ["LTO"], "components": {"lto":
            {"durationSeconds": 108000, "displayPriority": 1, "presentation": {"hudPath": "UI/LTO/LTOHUDButton"}}}})"});
    }

    /// The offers whose buttons the home tab holds.
    static std::vector<int> OffersOnTheHomeTab() {
        std::vector<int> shown;
        for (const Ref<LTOHUDButton>& button : WaitFor("ltoContainer").GetComponentsInChildren<LTOHUDButton>()) {
            shown.push_back(button->OfferEtid());
        }
        return shown;
    }

    /// When the day's tasks are handed out next.
    static DateTime NextTasks() {
        return ToDateTime(
            FindOrNull(Record().achievement_group_states(), KnownETs::DailyTaskAchievementGroup)->refresh_timestamp());
    }

    static void PassTimeUntil(DateTime moment) { PassTime(Seconds((moment - GameTime::Now()).TotalSeconds())); }

    /// Runs a while, as the game does that nobody touches, and closes what opened by itself meanwhile.
    static void IdleAndCloseWhatOpens(Seconds idle) {
        RunFor(idle);
        for (int dialog = 0; dialog < 12 && ServiceLocator::UI->TopDialog(); ++dialog) {
            PressBack();
            RunFor(2s);
        }
    }

    static DailyLeaderboardManager& Boards() { return *ServiceLocator::DailyLeaderboardManager; }
    static QuibboManager& Quibbo() { return *ServiceLocator::QuibboManager; }
    static int QuibboWordOfTheDay() {
        const std::optional<QuibboActiveBoardWord> word =
            Await(Quibbo().GetActiveWord(Quibbo().GetGameBoardEtid(QuibboManager::BoardsOfTheDay().front())));
        return word ? word->dateOffset : -1;
    }
};

TEST_F(LeftOpenForDays, ReadsEachNewDayOfThePlayerAndOfUtcAcrossTheNightTheClocksGoForward) {
    Backend().AdvanceTime(std::chrono::days(DaysFromTheSandboxsWednesday));
    Start();
    IdleAndCloseWhatOpens(5s);
    WaitForDailyGroups();
    const int friday = DailyChallengeManager::GetDailyChallengeIndex();
    const int fridaysWord = QuibboWordOfTheDay();
    ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard.has_value(); }, 90s));
    ASSERT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 27));
    const int offer = Etid("e_lto_test_weekend");
    Run(ServiceLocator::LTO->StartCommand(offer));
    ASSERT_THAT(OffersOnTheHomeTab(), ElementsAre(offer));
    DateTime tasksDue = NextTasks();
    ASSERT_GT(tasksDue, GameTime::Now());

    // Midnight in Berlin is 23:00 UTC before the clocks go forward in the night of Sunday, and 22:00 UTC after.
    const DateTime localMidnights[] = {DateTime::Utc(2026, 3, 27, 23), DateTime::Utc(2026, 3, 28, 23),
                                       DateTime::Utc(2026, 3, 29, 22)};
    for (int day = 1; day <= 3; ++day) {
        SCOPED_TRACE(fmt::format("day {}", day));
        PassTimeUntil(localMidnights[day - 1] + TimeSpan::FromSeconds(30));
        IdleAndCloseWhatOpens(35s);
        EXPECT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), friday + day);

        const DateTime utcDay = DateTime::Utc(2026, 3, 27).AddDays(day);
        PassTimeUntil(utcDay + TimeSpan::FromSeconds(30));
        IdleAndCloseWhatOpens(35s);
        ASSERT_TRUE(Boards().ActiveDailyLeaderboard);
        EXPECT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, utcDay);
        EXPECT_EQ(QuibboWordOfTheDay(), fridaysWord + day);
        EXPECT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), friday + day) << "The player's day goes on";
        // The day's tasks of the day before were due by now, and the new day's are handed out.
        EXPECT_LE(tasksDue, GameTime::Now());
        EXPECT_GT(NextTasks(), GameTime::Now());
        tasksDue = NextTasks();
        // The offer runs on Saturday until the evening, and its button goes with it.
        EXPECT_EQ(ServiceLocator::LTO->IsLtoActive(offer), day == 1);
        EXPECT_EQ(OffersOnTheHomeTab(), day == 1 ? std::vector{offer} : std::vector<int>());
    }
    // Monday, a little later, as it shows when left open and as a start shows it.
    PassTime(2h);
    IdleAndCloseWhatOpens(5s);
    SaveJourneyPicture("day-3-left-open");
    Relaunch();
    IdleAndCloseWhatOpens(5s);
    SaveJourneyPicture("day-3-started");
    EXPECT_EQ(DailyChallengeManager::GetDailyChallengeIndex(), friday + 3);
    EXPECT_EQ(QuibboWordOfTheDay(), fridaysWord + 3);
}

} // namespace
} // namespace glimmer::test
