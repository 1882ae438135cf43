/*
 * Covers what surrounds the game itself: the command line, the lock on the data folder, the window
 * shown when that folder cannot be had, the frame rate statistics and the order in which matches
 * are fetched ahead. The parts do not depend on each other, and each test drives one of them
 * directly. The window and the frame rate need running frames and a clock, which the fixture's
 * helpers move on.
 */
#include "app/CommandLine.h"
#include "app/FPSTracker.h"
#include "app/FolderUnavailable.h"
#include "base/localization/Loc.h"
#include "base/startup/StartupActions.h"
#include "common/GameFile.h"
#include "engine/core/Application.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/TextSource.h"
#include "platform/DataFolderLock.h"
#include "services/matches/Match.h"
#include "support/Finger.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using ShellTest = GameTest;
using PrefetchTest = PlayerTest;
using Arguments = std::vector<std::string_view>;

TEST_F(ShellTest, OptionsTakeTheirValuesInEitherForm) {
    // Values may follow as the next argument or after an equals sign. The link is split at its
    // first equals sign only, so "a=b" stays inside the value. The backend loses its final slash.
    const auto options = CommandLine::Parse(
        Arguments{"--backend", "http://127.0.0.1:8750/", "--dev", "--link=glimmerhop://open?a=b", "--data-dir", "two"});
    EXPECT_EQ(options.Backend, "http://127.0.0.1:8750");
    EXPECT_EQ(options.Link, "glimmerhop://open?a=b");
    EXPECT_EQ(options.DataFolder, "two");
    EXPECT_TRUE(options.Dev);
}

// The message must contain the wrong option as it was typed, or name what is missing. A following
// option is not swallowed as a value, so "--data-dir --dev" complains about the folder. Plain http
// is refused for example.com, though the test above accepts it for 127.0.0.1.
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
    // Held in an optional so that the lock can be released in the middle of the test. The second
    // lock is refused even within the same process, and the folder is free again as soon as the
    // first is destroyed.
    std::optional<DataFolderLock> first(std::in_place, ScratchFolder());
    EXPECT_THAT([&] { DataFolderLock second(ScratchFolder()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("already running")));
    first.reset();
    EXPECT_NO_THROW(DataFolderLock{ScratchFolder()});
}

// A second copy on a folder that another has, or a folder that cannot be written, is told in a window, in the
// device's language, and the window writes nothing to the folder; its button quits.
TEST_F(ShellTest, ACopyThatCannotHaveItsFolderSaysWhyInAWindowAndWritesNothingThere) {
    // Notes the path and length of each file, subfolders included. Comparing two such lists shows
    // files that were added, removed or changed in size.
    const auto files = [] {
        std::vector<std::pair<std::string, uintmax_t>> found;
        for (const std::filesystem::path& file : FileUtils::GatherFiles(Paths::DataFolder(), true)) {
            found.emplace_back(file.string(), GameFile::FileLength(file));
        }
        return found;
    };
    const auto before = files();
    // The last case uses a locale whose window appears in English, which shows the language fallen
    // back on when there are no texts of its own.
    const struct {
        DataFolderUnavailable::Reason Why;
        const char* Locale;
        std::vector<const char*> Shown;
    } cases[] = {
        {DataFolderUnavailable::Reason::InUse, "de", {"Schon geöffnet", "anderen Fenster", "Schließen"}},
        {DataFolderUnavailable::Reason::ReadOnly, "fr", {"Sauvegarde impossible", "écrire ses fichiers", "Fermer"}},
        {DataFolderUnavailable::Reason::InUse, "pt-BR", {"Already open", "another window", "Close"}},
    };
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.Locale);
        // The windows are opened one after another without closing the one before, and the button
        // tapped at the end is looked up after the last of them.
        PresentFolderUnavailable(shown.Why, shown.Locale);
        RunFor(1s);
        for (const char* text : shown.Shown) {
            EXPECT_THAT(VisibleText(), testing::HasSubstr(text));
        }
    }
    EXPECT_EQ(files(), before);
    TapOn("quitButton");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(ShellTest, AHitchLowersTheFrameRatesMinimumForItsMinuteOnly) {
    FPSTracker tracker;
    const auto play = [&](int seconds) {
        // Counts on 60 frames to the second, with one update of the tracker after each frame.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            RunFrames();
            tracker.Update();
        }
    };
    play(30);
    Jump(2s);
    // 30 seconds, the jump of 2 and these 29 make 61, just past the minute, so one statistic has
    // been sent. It covers the hitch, whose single long frame pulls the minimum below 10.
    play(29);
    ASSERT_EQ(_stats.Of(StatsAction::fps).size(), 1u);
    EXPECT_LT(tracker.MinuteFPSMin, 10);
    EXPECT_GT(tracker.MinuteFPSAverage, 59);

    play(60);
    EXPECT_EQ(_stats.Of(StatsAction::fps).size(), 2u);
    // The second minute holds no hitch. A minimum of about 60 shows that the tracker starts afresh
    // for each minute and does not carry the low value over.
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
    // A negative result puts the first match ahead. Here it is the player's turn in both, so the
    // later move, 300 against 100, decides.
    EXPECT_TRUE(compare(match(PlayerId, 300), match(PlayerId, 100)) < 0);
    // Whose turn it is weighs more than time: the other player's match comes second although its
    // last move, at 500, is the later one.
    EXPECT_TRUE(compare(match(PlayerId + 1, 500), match(PlayerId, 100)) > 0);
}

} // namespace
} // namespace glimmer::test
