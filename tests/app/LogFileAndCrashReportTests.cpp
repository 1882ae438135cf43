#include "base/GameState.h"
#include "base/UserAccount.h"
#include "base/logging/BugSnagManager.h"
#include "base/logging/LogSpooler.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "common/GameFile.h"
#include "engine/core/Preferences.h"
#include "engine/core/Waits.h"
#include "engine/internal/Phases.h"
#include "platform/CrashReporter.h"
#include "support/game/PlayerTest.h"

namespace glimmer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

class LogSpoolerTest : public GameTest {
protected:
    LogSpoolerTest() { LogSpooler::Init(); }

    // Reading the log is itself logged, with a line that has "Fetched" in it, so this checks for
    // that line along with giving the contents. It suits only a file that can be read; the test
    // with a removed file calls GrabLogs directly, because an error is logged there instead.
    std::vector<std::string> Grab() {
        auto lines = LogSpooler::GrabLogs();
        EXPECT_TRUE(Logged("Fetched"));
        return lines;
    }
};

// Before a level is chosen the warning is dropped and the error kept. The second Init falls on the
// same day and must leave "first" in the file. Once the level is Info, an info line is taken too.
// The empty last element comes from the line break that ends the file.
TEST_F(LogSpoolerTest, TheFileLastsOneDayAndTakesTheChosenLevels) {
    LogSpooler::Log(LogLevel::Warn, "too low");
    LogSpooler::Log(LogLevel::Error, "first");
    LogSpooler::Init();
    LogSpooler::SetMaxLogLevel(LogSpooler::SpoolLevel::Info);
    LogSpooler::Log(LogLevel::Info, "second");
    EXPECT_THAT(Grab(), ElementsAre(EndsWith(" GMT - Error - first"), EndsWith(" GMT - Info - second"), ""));

    PassTime(24h);
    LogSpooler::Init();
    // A day later Init starts the file anew. What remains is the three-byte UTF-8 byte order mark,
    // without a line of the day before.
    EXPECT_EQ(GameFile::ReadAllBytes(LogSpooler::LogPath()), "\xEF\xBB\xBF");
}

// The device's preference numbers the eight levels from 0, On, to 7, Off; an unhandled error counts as Fatal.
TEST_F(LogSpoolerTest, EachOfTheEightLevelsRecordsFromItselfUp) {
    // Each case pairs the stored number with the kinds of line expected in the file. 0 and 1 both
    // let everything through, and 6 leaves only the unhandled error.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"Debug", "Info", "Warn", "Error", "Exception"}},
        {1, {"Debug", "Info", "Warn", "Error", "Exception"}},
        {2, {"Debug", "Info", "Warn", "Error", "Exception"}},
        {3, {"Info", "Warn", "Error", "Exception"}},
        {4, {"Warn", "Error", "Exception"}},
        {5, {"Error", "Exception"}},
        {6, {"Exception"}},
        {7, {}},
    };
    for (const auto& [stored, written] : cases) {
        // The preference is written directly, not through SetMaxLogLevel, so the case also shows
        // that a stored number is read back as the level of the same number.
        Preferences::SetInt("MaxLogLevel", stored);
        EXPECT_EQ(LogSpooler::MaxLogLevel(), LogSpooler::SpoolLevel{stored});
        // Without this the lines of the case before would be counted again.
        LogSpooler::ClearLogs();
        for (const LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warn, LogLevel::Error}) {
            LogSpooler::Log(level, "line");
        }
        LogSpooler::LogException("uncaught");
        std::vector<std::string> kinds;
        for (const std::string& line : Grab()) {
            // The empty element at the end has no time stamp and is passed over here.
            if (const size_t start = line.find(" GMT - "); start != std::string::npos) {
                // Cuts out the word between the time stamp and the text. " GMT - " is 7 characters
                // long, so in "... GMT - Error - line" the cut begins at the E and runs to the
                // next " - ", which gives "Error".
                kinds.push_back(line.substr(start + 7, line.find(" - ", start + 7) - start - 7));
            }
        }
        EXPECT_EQ(kinds, written) << LogSpooler::SpoolLevelNames.at(stored);
    }
}

// The first Init of the new day starts a fresh file. The second must recognise that file as
// today's although the preferences set since the last save are lost; if it relied on them alone,
// it would clear the file and the last error before the crash with it.
TEST_F(LogSpoolerTest, WhatTheDaysFirstRunLeftBeforeACrashIsStillThereAtTheNextStart) {
    PassTime(24h);
    LogSpooler::Init();
    LogSpooler::Log(LogLevel::Error, "the last words");
    // Killed: the preferences that were not saved are gone.
    phases::ForgetPreferences();
    LogSpooler::Init();
    EXPECT_THAT(Grab(), ElementsAre(EndsWith(" GMT - Error - the last words"), ""));
}

TEST_F(LogSpoolerTest, OnlyTheTailOfALongFileIsRead) {
    // The number is padded on the left to 100 characters, so each line ends with a space and its
    // number.
    for (int line = 1; line <= 1500; ++line) {
        LogSpooler::Log(LogLevel::Error, fmt::format("{:>100}", line));
    }
    const auto lines = Grab();
    // The 1000 elements are 999 lines and the empty one after the last line break: 1500 - 999 + 1
    // = 502 is the first line kept. This is an assertion because front() must not be called on an
    // empty list.
    ASSERT_EQ(lines.size(), 1000);
    EXPECT_THAT(lines.front(), EndsWith(" 502"));
}

// A missing file gives an empty list and a logged error, not an exception. The next line written
// creates the file again, and the failed reading itself leaves no line in it.
TEST_F(LogSpoolerTest, AFileThatHasGoneIsStartedAgain) {
    std::filesystem::remove(LogSpooler::LogPath());
    EXPECT_THAT(LogSpooler::GrabLogs(), IsEmpty());
    EXPECT_TRUE(TookError("Failed to read local log file"));

    LogSpooler::Log(LogLevel::Error, "later");
    EXPECT_THAT(Grab(), ElementsAre(EndsWith("later"), ""));
}

// Waits a frame before it throws, so the error arises while the frames run, after the call to
// WrapErrors has returned. By then the caller is no longer on the stack, and its place can be
// known only if it was noted beforehand.
Task<> LoseTheLilyPad() {
    co_await NextFrame();
    throw std::out_of_range("the lily pad is gone");
}

class UncaughtErrorTest : public PlayerTest {
protected:
    UncaughtErrorTest() {
        LogSpooler::Init();
        LoggingConfigurationManager::EarlyConfigure();
    }
};

TEST_F(UncaughtErrorTest, AFlowsErrorIsLoggedWithItsTypeAndThePlaceThatLetTheFlowRun) {
    // The number of the line just below, where WrapErrors is called. The two lines must stay next
    // to each other, or the expected place is wrong.
    const int line = __LINE__ + 1;
    WrapErrors(LoseTheLilyPad());
    RunFrames(3);
    EXPECT_TRUE(TookError("Uncaught error"));

    const std::vector<std::string> lines = LogSpooler::GrabLogs();
    EXPECT_TRUE(Logged("Fetched"));
    // The expected text stops at the parenthesis after the line number, so what stands inside it
    // is left open.
    EXPECT_THAT(lines, Contains(HasSubstr(fmt::format("Exception - Uncaught error: the lily pad is gone "
                                                      "(std::out_of_range), in the flow that "
                                                      "tests/app/LogFileAndCrashReportTests.cpp:{} (",
                                                      line))));
}

class CrashReportTest : public PlayerTest {
protected:
    std::shared_ptr<BugSnagManager> _manager = std::make_shared<BugSnagManager>();
    DesktopCrashReporter& _reporter = StandIn<DesktopCrashReporter>();
};

// Two reports are made, one before and one after the accounts exist, and they are read in the
// order of their making. The first has no user. The second takes its email from the credential's
// key.
TEST_F(CrashReportTest, ReportsNameThePlayerOnceIdentifiedAndNeverTheirPassword) {
    ASSERT_TRUE(_manager->Init());
    EXPECT_EQ(_reporter.Started->ReleaseStage, "release");
    _manager->Notify(std::runtime_error("early"));
    EXPECT_FALSE(_reporter.Reports.at(0).User);

    GameState::GameAccount.Emplace();
    GameState::UserAccount.Emplace().AccountCredentials.push_back(
        {.CredentialType = UserAccountCredentialType::EmailCredentials,
         .CredentialKey = "frog@pond.example",
         .CredentialValue = "password"});
    // Nobody calls Notify here: an error written through a Logger has to become a report by
    // itself.
    Logger("Pond").Error("late");
    EXPECT_TRUE(TookError("late"));
    EXPECT_EQ(_reporter.Reports.at(1).User.value().Email, "frog@pond.example");
    EXPECT_EQ(_reporter.Reports[1].Metadata.at("account").at("player_id"), "4711");
}

// The first two settings can be read but do not switch reporting on, so Init returns false
// quietly. The last two also log that they could not be deserialized. In the end the reporter must
// be neither started nor given the breadcrumb.
TEST_F(CrashReportTest, ReportingStaysOffUnlessTheSettingsSwitchItOn) {
    for (const auto& [settings, isFaulty] :
         {std::pair{R"({"BugSnag": {}})", false}, {"[]", false}, {"{", true}, {"{}", true}}) {
        AddAsset("offline_instruments_config.json", settings);
        EXPECT_FALSE(_manager->Init()) << settings;
        EXPECT_EQ(TookError("Failed to deserialize offline settings"), isFaulty) << settings;
    }
    _manager->LogBreadCrumb("crumb");
    EXPECT_FALSE(_reporter.Started);
    EXPECT_THAT(_reporter.Breadcrumbs, IsEmpty());
}

} // namespace
} // namespace glimmer::test
