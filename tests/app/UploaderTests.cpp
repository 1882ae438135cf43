/*
 * Checks that analytics records and log lines reach the backend, by reading the journals that a
 * test backend writes. A test logs something, lets the manager in question update, runs a few
 * frames and then compares the journal's entries with what it logged. The journals grow during a
 * test, so each reading also returns the entries of earlier steps, and the expected sizes and
 * indexes count from the start of the test. The log tests also look at the copy on the device, the
 * session's diary and the upload of the whole log.
 */
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/QuillfenAnalyticsProvider.h"
#include "base/logging/LogSpooler.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "base/logging/Tracing.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "services/storage/StorageManager.h"
#include "support/game/ServiceTest.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

constexpr Logger Log{"Pond"};

class UploaderTest : public SignedInTest {
protected:
    /// What the backend has written to one of its journals.
    std::vector<Json> Received(const std::string& journal) {
        // Gives requests that are under way time to arrive before the journal is read.
        RunFrames(3);
        const auto path = _backend.OutboxFolder().parent_path() / "logs" / (journal + ".jsonl");
        std::vector<Json> entries;
        // A journal that was never written counts as empty, so a test can expect that nothing was
        // sent.
        if (std::filesystem::exists(path)) {
            std::ranges::transform(Split(Trim(GameFile::ReadAllText(path)), '\n'), std::back_inserter(entries),
                                   ParseJson);
        }
        return entries;
    }
};

class AnalyticsUploadTest : public UploaderTest {
protected:
    // The member below is initialised before this body runs, so Init meets a fresh manager in each
    // test.
    AnalyticsUploadTest() { _analytics.Init(); }

    void Configure(std::string_view section) {
        _analytics.LoadInstrumentationConfiguration({{"Quillfen", ParseJson(section)}});
    }
    void GiveTokens() { _analytics.SetTokens(_me.Session().UserSessionToken, _me.Session().GameSessionToken); }

    // Returns the whole journal and not just what this update sent: the second batch is at(1).
    std::vector<Json> Pump() {
        _analytics.Update();
        return Received("analytics");
    }

    AnalyticsManager& _analytics = ServiceLocator::Analytics.Emplace();
};

TEST_F(AnalyticsUploadTest, RecordsWaitForTheTokensAndLeaveInOneBatch) {
    // Logged before the section is enabled, this one is dropped, while the install and the
    // rewarded video below are kept for the batch. The check for a single subscription with 3 free
    // days proves it.
    _analytics.LogSubscriptionBegin("lost while disabled", 1, 1, 1);
    _analytics.LogInstall();
    _analytics.LogRewardedVideo("swap");
    Configure(R"({"Enabled": true})");
    _analytics.LogDAU();
    _analytics.LogBannerImpression("home");
    // The two prices pin down the conversion to pennies: 4.999 must give 499, so it does not round
    // up, and 19.99 must give 1999, although 19.99 * 100 falls just below 1999 in a double.
    _analytics.LogRevenue("a", 4.999, 1);
    _analytics.LogRevenue("b", 19.99, 1);
    _analytics.LogSubscriptionBegin("vip", 499, 30, 3);
    EXPECT_THAT(Pump(), IsEmpty());

    GiveTokens();
    const Json batch = Pump().at(0);
    EXPECT_EQ(batch.at("PlayerId"), _me.PlayerId());
    EXPECT_TRUE(batch.contains("Install") && batch.contains("DAU"));
    EXPECT_EQ(ToJsonText(batch.at("AdImpressions")),
              R"([{"AdType":"rv","Source":"swap"},{"AdType":"adbar","Source":"home"}])");
    EXPECT_EQ(batch.at("IAPLogs").at(0).at("MSRPPennies"), 499);
    EXPECT_EQ(batch.at("IAPLogs").at(1).at("MSRPPennies"), 1999);
    EXPECT_THAT(batch.at("SubscriptionLogs"), SizeIs(1));
    EXPECT_EQ(batch.at("SubscriptionLogs").at(0).at("FreeDays"), 3);
    // Still one entry: what has been sent has left the queue, and an empty queue posts nothing.
    EXPECT_THAT(Pump(), SizeIs(1));
}

TEST_F(AnalyticsUploadTest, AKindThatIsSwitchedOffWaitsWithinBounds) {
    GiveTokens();
    Configure(R"({"Enabled": true, "ShouldLogAdImpressions": false})");
    // More records than the queue may hold. The newest, 249, must be among those that are kept.
    for (int i = 0; i < 250; ++i) {
        _analytics.LogInterstitial(std::to_string(i));
    }
    EXPECT_THAT(Pump(), IsEmpty());
    // Resuming brings about a batch of its own, which must leave the waiting impressions behind.
    _analytics.OnResume();
    EXPECT_FALSE(Pump().at(0).contains("AdImpressions"));

    Configure(R"({"Enabled": true})");
    const Json ads = Pump().at(1).at("AdImpressions");
    EXPECT_EQ(ads.size(), QuillfenAnalyticsProvider::MaxQueueSize);
    EXPECT_EQ(ads.back().at("Source"), "249");
}

TEST_F(AnalyticsUploadTest, APaidImpressionIsPostedEvenWhileDisabled) {
    GiveTokens();
    _analytics.LogDAU();
    // Nothing has been configured, so the daily record stays unsent even on a pause. The paid
    // impression does not go through the batch: it arrives as an entry with its fields at the top
    // level.
    _analytics.OnPause();
    _analytics.LogAdImpression({.Source = "BANNER", .AdUnitId = "unit", .Revenue = 0.25});

    const auto received = Pump();
    ASSERT_THAT(received, SizeIs(1));
    EXPECT_EQ(received[0].at("AdUnit"), "unit");
    EXPECT_EQ(received[0].at("Revenue"), 0.25);
}

class LogShippingTest : public UploaderTest {
protected:
    LogShippingTest() {
        LogSpooler::Init();
        LoggingConfigurationManager::EarlyConfigure();
        // With Info let through, a calm line that does not arrive was held back by the choice of
        // what to ship and not by the minimum level.
        Environment::Current->MinLogLevel = LogLevel::Info;
        LoggingConfigurationManager::ConfigureLogging();
    }

    // The default jump is longer than the five seconds between two shipments. The result covers
    // the whole journal, as level and message.
    std::vector<std::string> Shipped(Seconds after = 6s) {
        Jump(after);
        LoggingConfigurationManager::Update();
        RunFrames(5);
        std::vector<std::string> lines;
        for (const Json& entry : Received("client")) {
            lines.push_back(SafeGetString(entry, "LEVEL") + " " + SafeGetString(entry, "Message"));
        }
        return lines;
    }
};

TEST_F(LogShippingTest, WarningsAndErrorsGoOutEveryFiveSeconds) {
    Log.Info("calm");
    // The sign characters and the accented letter would come out changed if the request did not
    // encode them.
    Log.Warn("1+1 & é");
    EXPECT_THAT(Shipped(), ElementsAre("Warning -[Pond] 1+1 & é"));
    EXPECT_EQ(Received("client").at(0).at("Player_Id"), std::to_string(_me.PlayerId()));

    Log.Error("{}", std::string(6000, 'x'));
    EXPECT_TRUE(TookError("xxx"));
    // Four seconds after the last shipment the error still waits; one more second completes the
    // five.
    EXPECT_THAT(Shipped(4s), SizeIs(1));
    // The message is cut to 5000 characters: 8 for "-[Pond] ", 4989 of the text and 3 for the
    // dots.
    EXPECT_EQ(Shipped(1s).at(1), "Error -[Pond] " + std::string(4989, 'x') + "...");
}

TEST_F(LogShippingTest, SamplingKeepsLinesOnTheDeviceButNotOutOfItsFile) {
    // For this id a rate of 30 keeps a line back and a rate of 31 lets it through, so Pond is
    // silent and Shore is not.
    Record().set_id(1231);
    LoggingConfigurationManager::LoadInstrumentationSettings(ParseJson(
        R"({"BaseSampleRate": 30, "UnstructuredSampleRate": 30, "Samplers": [{"Logger": "Shore", "Rate": 31}]})"));
    Log.Error("sampled out");
    ReportUncaught(std::make_exception_ptr(std::runtime_error("sampled out too")));
    Logger("Shore").Warn("kept");
    Environment::Current->UnsampleLogs = true;
    Log.Warn("unsampled");

    EXPECT_THAT(Shipped(), ElementsAre("Warning -[Shore] kept", "Warning -[Pond] unsampled"));
    EXPECT_THAT(LogSpooler::GrabLogs(),
                ElementsAre(HasSubstr(" - Error - sampled out"), HasSubstr(" - Exception - "), ""));
    EXPECT_TRUE(TookError("sampled out") && Logged("Fetched"));
}

TEST_F(LogShippingTest, ShippingGoesOnAfterAnEntryCouldNotBeSent) {
    UseServicesAt("http://not-this-machine.example");
    Log.Warn("lost");
    EXPECT_THAT(Shipped(), IsEmpty());

    UseServicesAt(_backend.Url());
    Log.Warn("next");
    // The lost line is not sent again later, and its failure does not block the next one.
    EXPECT_THAT(Shipped(), ElementsAre("Warning -[Pond] next"));
}

// The session's diary takes what is shipped, each once and with its level; a line that is not shipped is not copied.
TEST_F(LogShippingTest, TheDiaryTakesEachShippedLineOnce) {
    // The exclamation mark shows in Lines which of the two methods took a line.
    struct Diary final : Tracing::ISink {
        void Log(std::string line) override { Lines.push_back(std::move(line)); }
        void ErrorLog(std::string line) override { Lines.push_back("!" + std::move(line)); }
        std::vector<std::string> Lines;
    };
    Diary& diary = Tracing::Sink.Emplace<Diary>();
    Environment::Current->LogToTraceService = true;
    Log.Info("calm");
    Log.Warn("stormy");
    EXPECT_THAT(diary.Lines, ElementsAre("!Warning -[Pond] stormy\n"));
}

TEST_F(LogShippingTest, AnUploadOfTheLogTellsWhetherItArrived) {
    LogSpooler::Log(LogLevel::Error, "for support");
    // There is no link to upload to until LoadLogFileLink has fetched one.
    EXPECT_FALSE(Await(LogSpooler::UploadLogs()));

    ASSERT_TRUE(Await(LoadLogFileLink()));
    EXPECT_TRUE(Await(LogSpooler::UploadLogs()));
    EXPECT_TRUE(
        std::ranges::any_of(FileUtils::GatherFiles(_backend.OutboxFolder().parent_path()), [](const auto& file) {
            return GameFile::ReadAllBytes(file).find("Error - for support") != std::string::npos;
        }));

    _backend.InjectFault("/Blobs", backend::Fault::Fail);
    EXPECT_FALSE(Await(LogSpooler::UploadLogs()));
    EXPECT_TRUE(TookError("/Blobs"));
}

} // namespace
} // namespace glimmer::test
