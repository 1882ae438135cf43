/*
 * Checks the static Trace logger by what arrives at the backend. A test logs lines, pauses the
 * application or changes the mode, and then TakeLines or TakeBatches lets time run, reads the
 * backend's journal and deletes it, so each call returns just what is new. Lines logged before
 * Trace::Configure are held back, since that call supplies the player and the mode that decide
 * whether they are sent.
 */
#include "services/trace/Trace.h"

#include "base/GameSession.h"
#include "base/GameState.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "engine/core/Application.h"
#include "support/game/ServiceTest.h"

namespace glimmer::test {
namespace {

using Lines = std::vector<std::string>;

class RemoteTrace : public ServiceTest {
protected:
    RemoteTrace() { Trace::Init(); }

    // The player number matters to the first-session mode, which keeps count for each player
    // separately.
    static void Configure(int mode, int64_t playerId = 17) { Trace::Configure(98, playerId, "1.0.000", mode); }

    static void Suspend(Seconds duration) {
        Application::SetPaused(true);
        // The clock moves between the two changes of state, so the resume sees `duration` as the
        // length of the pause.
        Jump(duration);
        Application::SetPaused(false);
    }

    /// The batches that have reached the backend since the last call.
    std::vector<Json> TakeBatches() {
        // Gives waiting lines time to be sent before the journal is read.
        RunFor(2s);
        const auto journal = ScratchFolder() / "backend/logs/trace.jsonl";
        std::vector<Json> batches;
        // The file is absent when nothing has arrived since the last call removed it, and the
        // result is then empty.
        if (std::filesystem::exists(journal)) {
            // The journal holds one JSON object to a line. Trimming first keeps the final line
            // break from yielding an empty piece, which ParseJson could not read.
            std::ranges::transform(Split(Trim(GameFile::ReadAllText(journal)), '\n'), std::back_inserter(batches),
                                   ParseJson);
            std::filesystem::remove(journal);
        }
        return batches;
    }

    Lines TakeLines() {
        Lines lines;
        for (const Json& batch : TakeBatches()) {
            for (const Json& entry : batch.at("TraceEntries")) {
                // Marks entries of the dedicated channel with "!", so that ErrorLog("oops") reads
                // "!oops" and one comparison covers text, order and channel.
                lines.push_back((entry.at("DedicatedChannel") == true ? "!" : "") + SafeGetString(entry, "Message"));
            }
        }
        return lines;
    }
};

TEST_F(RemoteTrace, LinesWaitForTheConfigurationAndRepeatsAreDropped) {
    Trace::Log("Session Start");
    Trace::ErrorLog("oops");
    // With the flag set a repeat is dropped, judged by the text or, if one is given, by the key.
    // So "once" goes out once, and "second" is dropped because "first" has used the same key.
    Trace::Log("once", true);
    Trace::Log("once", true);
    Trace::Log("first", true, "key");
    Trace::Log("second", true, "key");
    EXPECT_EQ(TakeLines(), Lines{});

    Configure(Trace::LogModeAlways);
    EXPECT_EQ(TakeLines(), (Lines{"Session Start", "!oops", "once", "first"}));
}

TEST_F(RemoteTrace, ASecondInitKeepsWhatWaits) {
    Trace::Log("before the restart");
    // False tells that tracing was already running; the line logged before must still be waiting
    // afterwards.
    EXPECT_FALSE(Trace::Init());
    Trace::Log("after it");

    Configure(Trace::LogModeAlways);
    EXPECT_EQ(TakeLines(), (Lines{"before the restart", "after it"}));
}

TEST_F(RemoteTrace, TheModeDecidesWhichSessionsAreTraced) {
    const auto isTraced = [&](int mode, int64_t playerId) {
        Configure(mode, playerId);
        Trace::Log("line");
        return !TakeLines().empty();
    };
    // A session with tracing off does not use up the player's first session: player 17 is still
    // traced on the next line, and refused only at the second first-session configuration.
    EXPECT_FALSE(isTraced(Trace::LogModeNone, 17));
    EXPECT_TRUE(isTraced(Trace::LogModeFirstSessionOnly, 17));
    EXPECT_TRUE(isTraced(Trace::LogModeFirstSessionOnly, 18));
    EXPECT_FALSE(isTraced(Trace::LogModeFirstSessionOnly, 17));

    // The override names the very mode that has just refused player 17, and yet the line is
    // traced. The refused "line" must not turn up late beside it.
    GameSession::Current.Emplace().TraceMode = Trace::LogModeFirstSessionOnly;
    Trace::OnOverridesLoaded();
    Trace::Log("overridden");
    EXPECT_EQ(TakeLines(), Lines{"overridden"});
}

// A new day's mode is taken as the start took it: the first-session mode traces only the player's first session, and
// asks the device no second time within it.
TEST_F(RemoteTrace, TheModeReadAgainKeepsTheFirstSessionRule) {
    // The session has to exist before the lambda below writes its mode.
    GameSession::Current.Emplace();
    const auto isTracedAfterReading = [&](int mode) {
        GameSession::Current->TraceMode = mode;
        Trace::ReadModeAgain();
        Trace::Log("line");
        return !TakeLines().empty();
    };
    Configure(Trace::LogModeNone, 21);
    EXPECT_TRUE(isTracedAfterReading(Trace::LogModeFirstSessionOnly)) << "The first session of player 21";
    EXPECT_FALSE(isTracedAfterReading(Trace::LogModeNone));
    EXPECT_TRUE(isTracedAfterReading(Trace::LogModeFirstSessionOnly)) << "Still the first session";

    // Configuring again stands for a new session of player 21, whose first one was used up above.
    // Reading another mode in between does not win it back, as the last check shows.
    Configure(Trace::LogModeFirstSessionOnly, 21);
    Trace::Log("line");
    ASSERT_TRUE(TakeLines().empty()) << "A later session";
    EXPECT_TRUE(isTracedAfterReading(Trace::LogModeAlways));
    EXPECT_FALSE(isTracedAfterReading(Trace::LogModeFirstSessionOnly));
}

TEST_F(RemoteTrace, PausesAreRecordedAndALongOneEndsTheTrace) {
    Configure(Trace::LogModeAlways);
    Suspend(12.34s);
    // The length is given to one decimal, so 12.34 seconds reads 12.3s.
    EXPECT_EQ(TakeLines(), (Lines{"Application Suspended", "Application Resumed After Being Paused - 12.3s"}));

    // While this is set a pause is reported as an ad, and coming back clears it.
    Trace::SetBeginningAd(true);
    Suspend(30s);
    EXPECT_EQ(TakeLines(), (Lines{"Ad Starting", "Ad Finished "}));
    EXPECT_FALSE(Trace::IsBeginningAd());

    // A suppressed pause leaves no line and does not end the trace, even at an hour. The 601
    // second pause after it does end it: its suspension is recorded, but neither the resume nor
    // the quitting is.
    Trace::SetSupressSuspend(true);
    Suspend(1h);
    Trace::SetSupressSuspend(false);
    Suspend(601s);
    Application::Quitting.Raise();
    EXPECT_EQ(TakeLines(), Lines{"Application Suspended"});
}

TEST_F(RemoteTrace, OneBatchIsOnItsWayAtATimeAndAFailedOneIsDropped) {
    Configure(Trace::LogModeAlways);
    // The four failures are all spent on the batch with "lost", which is then given up. The fifth
    // request carries "second" and "third" together, as they gathered while the first batch was on
    // its way.
    _backend.InjectFault("/Trace", backend::Fault::Fail, 4);
    for (const char* line : {"lost", "second", "third"}) {
        Trace::Log(line);
        RunFrames(2);
    }
    EXPECT_EQ(TakeLines(), (Lines{"second", "third"}));
    EXPECT_EQ(_backend.RequestCount("/Trace"), 5);
    EXPECT_TRUE(TookError("Failed to load"));
}

TEST_F(RemoteTrace, TheLogIsUploadedInPiecesEvenBeforeThePlayerIsKnown) {
    // Each line is 100 letters but 101 bytes in UTF-8, as the last letter takes two.
    Trace::ManualWrite(Lines(1000, std::string(99, 'x') + "é"));
    EXPECT_TRUE(Logged("Begin manual write 1000") && TookError("Manual post 3"));

    const Json batch = TakeBatches().at(0);
    EXPECT_EQ(batch.at("IsLogs"), true);
    // Configure has not been called, so there is no player yet, and the upload goes out regardless
    // of the mode.
    EXPECT_EQ(batch.at("PlayerId"), 0);
    EXPECT_TRUE(batch.at("ColorCode").is_null());
    std::vector<int64_t> lineCounts;
    for (const Json& entry : batch.at("TraceEntries")) {
        lineCounts.push_back(std::ranges::count(SafeGetString(entry, "Message"), '\n'));
    }
    // The pieces add up to 346 + 346 + 308 = 1000 line breaks, one for each line written, so none
    // is lost or repeated between pieces.
    EXPECT_THAT(lineCounts, testing::ElementsAre(346, 346, 308));
}

} // namespace
} // namespace glimmer::test
