#include "app/CommandLine.h"
#include "app/FPSTracker.h"
#include "base/startup/StartupActions.h"
#include "platform/DataFolderLock.h"
#include "services/matches/Match.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using ShellTest = GameTest;
using PrefetchTest = PlayerTest;
using Arguments = std::vector<std::string_view>;

TEST_F(ShellTest, OptionsTakeTheirValuesInEitherForm) {
    const auto options = CommandLine::Parse(
        Arguments{"--backend", "http://127.0.0.1:8750/", "--dev", "--link=glimmerhop://open?a=b", "--data-dir", "two"});
    EXPECT_EQ(options.Backend, "http://127.0.0.1:8750");
    EXPECT_EQ(options.Link, "glimmerhop://open?a=b");
    EXPECT_EQ(options.DataFolder, "two");
    EXPECT_TRUE(options.Dev);
}

TEST_F(ShellTest, AWrongOptionIsNamed) {
    for (const auto& [arguments, complaint] : {std::pair(Arguments{"--fast"}, "\"--fast\""),
                                               {{"--dev=no"}, "\"--dev=no\""},
                                               {{"--data-dir"}, "--data-dir needs a value"},
                                               {{"--data-dir", "--dev"}, "--data-dir needs a value"},
                                               {{"--link="}, "--link needs a value"},
                                               {{"--backend", "http://example.com"}, "https"}}) {
        EXPECT_THAT([&] { CommandLine::Parse(arguments); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr(complaint)));
    }
}

TEST_F(ShellTest, ADataFolderServesOneCopyAtATime) {
    std::optional<DataFolderLock> first(std::in_place, ScratchFolder());
    EXPECT_THAT([&] { DataFolderLock second(ScratchFolder()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
    first.reset();
    EXPECT_NO_THROW(DataFolderLock{ScratchFolder()});
}

TEST_F(ShellTest, AHitchLowersTheFrameRatesMinimumForItsMinuteOnly) {
    FPSTracker tracker;
    const auto play = [&](int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames();
            tracker.Update();
        }
    };
    play(30);
    Jump(2s);
    play(29);
    ASSERT_EQ(_stats.Of(StatsAction::fps).size(), 1u);
    EXPECT_LT(tracker.MinuteFPSMin, 10);
    EXPECT_GT(tracker.MinuteFPSAverage, 59);

    play(60);
    EXPECT_EQ(_stats.Of(StatsAction::fps).size(), 2u);
    EXPECT_NEAR(*tracker.MinuteFPSMin, 60, 0.1);
}

TEST_F(PrefetchTest, MyTurnsComeFirstAndThenTheLatestMoves) {
    const auto match = [](std::int64_t activePlayer, std::int64_t lastMoveOn) {
        Match made;
        made.ActivePlayer = activePlayer;
        made.LastMoveOn = lastMoveOn;
        return made;
    };
    const auto compare = MatchPrefetchInitDependencyAction::CompareMatchesForPrefetch;
    EXPECT_TRUE(compare(match(PlayerId, 300), match(PlayerId, 100)) < 0);
    EXPECT_TRUE(compare(match(PlayerId + 1, 500), match(PlayerId, 100)) > 0);
}

} // namespace
} // namespace glimmer::test
