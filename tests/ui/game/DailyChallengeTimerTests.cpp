/*
 * Checks the daily challenge's star timer against limits of 60 and 120 seconds and a record that
 * already holds 20 seconds of play on day 7. The tests feed the view the seconds of the current
 * stretch alone, and the view adds the recorded time before it rates, pulses or prints. One test
 * compares the view with the manager's own star rule, so that the two cannot drift apart.
 */
#include "engine/core/Paths.h"
#include "game/daily/DailyChallengeManager.h"
#include "support/game/UITest.h"
#include "ui/game/parts/DailyChallengeMetaTimerView.h"

namespace glimmer::test {
namespace {

/// A calendar day, with stars at 60 and 120 seconds.
class DailyChallengeTimer : public UITest {
protected:
    DailyChallengeTimer() {
        UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"dailyChallenge": {
            "dailyMetaTuning": {"timeLimit3StarsSeconds": 60, "timeLimit2StarsSeconds": 120}}}})"});
        // The expected values for day 7 rest on these 20,000 ms: OnUpdate(29) has to show 00:49.
        GivePlayer(R"({"dailyChallengeState": {"dayStates": {"7": {"dayIndex": 7, "timePlayedMs": 20000}}}})");
        _timer = ShowLayout(fmt::format(R"(import "file://{}/assets/UI/Game"
            DailyChallengeMetaTimer {{}})",
                                        Paths::ProjectFolder().string()))
                     .GetComponent<DailyChallengeMetaTimerView>();
        _timer->Init(7);
    }

    Ref<DailyChallengeMetaTimerView> _timer;
};

TEST_F(DailyChallengeTimer, TheStarsPulseBeforeEachDropAndNotAfterTheLast) {
    struct Step {
        float SecondsOfThisStretch;
        int Rating;
        bool IsPulsing;
        const char* Shown;
    };
    // 20 s were played before; a limit holds until its last millisecond.
    for (const Step& step : {Step{29, 3, false, "00:49"},
                             {31.5f, 3, true, "00:51"},
                             {40.999f, 3, true, "01:00"},
                             {41, 2, false, "01:01"},
                             {92.5f, 2, true, "01:52"},
                             {101, 1, false, "02:01"},
                             {150, 1, false, "02:50"}}) {
        // The steps share one timer and must stay in rising order, because a pulse depends on
        // earlier updates. 31.5 makes 51.5 s, inside the warning; 40.999 makes 60.999 s, which
        // still rates 3 and prints 01:00; 41 makes 61 s and drops the star.
        _timer->OnUpdate(step.SecondsOfThisStretch);
        RunFor(0.1s);
        EXPECT_EQ(_timer->Rating(), step.Rating) << step.SecondsOfThisStretch;
        EXPECT_EQ(_timer->IsPulsing(), step.IsPulsing) << step.SecondsOfThisStretch;
        EXPECT_THAT(VisibleText(*_timer), testing::HasSubstr(step.Shown));
    }
}

TEST_F(DailyChallengeTimer, AnUpdateThatComesTooLateForTheWarningStartsNoPulse) {
    // The total is 60.5 s, where the steps above would still be pulsing. Here no earlier update
    // fell inside the warning, so no pulse was started that could go on.
    _timer->OnUpdate(40.5f);
    RunFor(0.1s);
    EXPECT_EQ(_timer->Rating(), 3);
    EXPECT_FALSE(_timer->IsPulsing());
}

// A day finished at any moment books the stars that the timer showed at that moment, on either side of each limit.
TEST_F(DailyChallengeTimer, TheTimerShowsTheStarsThatTheDayBooks) {
    game::DailyMetaTuning tuning;
    tuning.set_time_limit_3_stars_seconds(60);
    tuning.set_time_limit_2_stars_seconds(120);
    game::DailyChallengeGameState finished;
    for (const auto& [slot, word] : {std::pair{0, "ONE"}, {1, "TWO"}, {2, "SIX"}, {3, "TEN"}, {4, "BOX"}}) {
        (*finished.mutable_current_entered_words())[slot] = word;
    }
    for (const int playedMs : {59'999, 60'000, 60'999, 61'000, 120'000, 120'999, 121'000}) {
        _timer->OnUpdate(static_cast<float>(playedMs - 20'000) / 1000);
        finished.set_time_played_ms(playedMs);
        EXPECT_EQ(_timer->Rating(), DailyChallengeManager::StarsOfPlay(finished, tuning)) << playedMs;
    }
    // The loop proves only that both sides agree; this pins the value, so two rules stuck at 3
    // stars would not pass.
    EXPECT_EQ(_timer->Rating(), 1);
}

TEST_F(DailyChallengeTimer, ADayThatTheRecordLacksShowsNoTime) {
    // Only day 7 is in the record, so the 30 seconds given to day 8 are not counted and the stars
    // stay full.
    _timer->Init(8);
    _timer->OnUpdate(30);
    EXPECT_THAT(VisibleText(*_timer), testing::HasSubstr("00:00"));
    EXPECT_EQ(_timer->Rating(), 3);
}

} // namespace
} // namespace glimmer::test
