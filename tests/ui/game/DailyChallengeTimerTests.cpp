#include "engine/core/Paths.h"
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
    // 20 s were played before.
    for (const Step& step : {Step{29, 3, false, "00:49"},
                             {30.5f, 3, true, "00:50"},
                             {40, 2, false, "01:00"},
                             {90.5f, 2, true, "01:50"},
                             {100, 1, false, "02:00"},
                             {150, 1, false, "02:50"}}) {
        _timer->OnUpdate(step.SecondsOfThisStretch);
        RunFor(0.1s);
        EXPECT_EQ(_timer->Rating(), step.Rating) << step.SecondsOfThisStretch;
        EXPECT_EQ(_timer->IsPulsing(), step.IsPulsing) << step.SecondsOfThisStretch;
        EXPECT_THAT(VisibleText(*_timer), testing::HasSubstr(step.Shown));
    }
}

TEST_F(DailyChallengeTimer, AnUpdateThatComesTooLateForTheWarningStartsNoPulse) {
    _timer->OnUpdate(39.5f);
    RunFor(0.1s);
    EXPECT_EQ(_timer->Rating(), 3);
    EXPECT_FALSE(_timer->IsPulsing());
}

TEST_F(DailyChallengeTimer, ADayThatTheRecordLacksShowsNoTime) {
    _timer->Init(8);
    _timer->OnUpdate(30);
    EXPECT_THAT(VisibleText(*_timer), testing::HasSubstr("00:00"));
    EXPECT_EQ(_timer->Rating(), 3);
}

} // namespace
} // namespace glimmer::test
