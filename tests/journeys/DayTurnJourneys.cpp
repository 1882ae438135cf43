#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ProductConfiguration.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/configuration/UniversalGameConfigurationManager.h"
#include "base/logging/LoggingConfigurationManager.h"
#include "commands/account/FlagCommands.h"
#include "commands/account/InterstitialCommands.h"
#include "commands/admin/AdminCommand.h"
#include "common/ApplicationVersion.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/delivery/ContentHost.h"
#include "content/delivery/ManifestManager.h"
#include "content/motd/MOTDManager.h"
#include "game/events/GameEventManager.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/rules/MatchState.h"
#include "monetization/adladder/AdLadderCommands.h"
#include "monetization/ads/AdFrequency.h"
#include "monetization/ads/AdMediationManager.h"
#include "platform/AnalyticsSdks.h"
#include "services/discovery/ProductCatalogManager.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventManager.h"
#include "services/trace/Trace.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/adladder/AdLadderDialog.h"

#include <unistd.h>

namespace glimmer::test {
namespace {

/// A game that is started on the sandbox's Wednesday and left open for days.
class DayTurnJourney : public JourneyTest {
protected:
    explicit DayTurnJourney(backend::BackendOptions options = {}) : JourneyTest(std::move(options)) {
        KeepFeaturesOff();
        UseContent({FeatureGate("e_feature_quibbo", false)});
    }

    static DailyLeaderboardManager& Boards() { return *ServiceLocator::DailyLeaderboardManager; }

    /// On to noon of a day of the sandbox's week, and half a minute more, in which the game takes up the day's boards.
    static void LeaveOpenUntilNoonOf(int daysAfterWednesday) {
        const DateTime noon = DateTime::Utc(2026, 3, 11, 12).AddDays(daysAfterWednesday);
        PassTime(Seconds((noon - GameTime::Now()).TotalSeconds()));
        RunFor(31s);
    }
};

TEST_F(DayTurnJourney, AGameLeftOpenFromWednesdayCountsFridaysBestTurnOnFridaysBoard) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard.has_value(); }, 90s));
    ASSERT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 11));

    LeaveOpenUntilNoonOf(1);
    ASSERT_TRUE(Boards().ActiveDailyLeaderboard);
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 12));
    LeaveOpenUntilNoonOf(2);
    const EventInstancePtr friday = Boards().HasActiveLeaderboard(game::DailyLeaderboardType_BestTurn);
    ASSERT_TRUE(friday) << "Friday's board of best turns is in the catalogue";
    EXPECT_EQ(friday->StartsOn, DateTime::Utc(2026, 3, 13));
    ASSERT_TRUE(Boards().ActiveDailyLeaderboard) << "The day's board is Friday's, not Thursday's that ended";
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 13));

    const std::string duel = ShowNewBotDuel();
    PlayTurnByTaps();
    const int turn = RequireMyPlayer(DuelState(duel)).score();
    ASSERT_GT(turn, 0);
    // The turn's animations play before its score goes out.
    ASSERT_TRUE(RunUntil([&] { return ServiceLocator::Social->Events()->OwnScore(friday->UniqueId) == turn; }));
    const std::shared_ptr<EventLeaderboard> board =
        Await(ServiceLocator::Social->Events()->GetLeaderboardForEvent(friday));
    ASSERT_TRUE(board && board->Me) << "The player is on the backend's Friday board";
    EXPECT_EQ(board->Me->Score, turn);
}

// Without an answer on Friday the game knows no board of Friday's: Thursday's, ended, is no longer the day's, and a
// turn is sent to none.
TEST_F(DayTurnJourney, AnEndedBoardIsNoLongerTheDaysWhenTheServiceNamesNoNextOne) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    SkipFirstTimeMatches();
    ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard.has_value(); }, 90s));
    Backend().InjectFault("Action=Init", backend::Fault::Refuse);
    LeaveOpenUntilNoonOf(1);
    ASSERT_TRUE(Boards().ActiveDailyLeaderboard) << "Thursday's board was named on Wednesday";
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 12));
    LeaveOpenUntilNoonOf(2);
    EXPECT_FALSE(Boards().ActiveDailyLeaderboard);
    const int sent = Backend().RequestCount("EventAction=IncrementScore");
    Await(Boards().SubmitLeaderboardScore(game::DailyLeaderboardType_BestTurn, 32));
    EXPECT_EQ(Backend().RequestCount("EventAction=IncrementScore"), sent);
}

// The active day is the UTC day of the game time: a game left open over midnight rolls the day's turns into the recent
// days, counts its forced ads and its levels, by which the ads' pacing sorts the player, from nought again and reports
// the new day, once.
TEST_F(DayTurnJourney, AGameLeftOpenOverMidnightOpensTheNewActiveDayOnce) {
    UseTimeZone("America/Los_Angeles");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    const int wednesday = DayIndex(DateTime::Utc(2026, 3, 11));
    ASSERT_TRUE(RunUntil([&] { return Record().dau_date() == wednesday; }, 90s));
    const int days = Record().dau_count();
    Run(AdminCommand::DevAction({.Name = "AddDailyTurnsCompleted"}));
    Run(RecordForcedInterstitialViewedCommand::Create({.EntityTemplateId = KnownETs::InterstitialAdEtid}));
    ASSERT_EQ(Record().ads_daily_interstitial_count(), 1);
    Record().set_daily_levels_completed(11);
    ASSERT_EQ(GameAdTuning::GetEngagementLevel(*GameState::Player), AdTuningEngagement::High);
    const auto reported = _stats.Of(StatsAction::dau).size();

    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_EQ(Record().dau_date(), wednesday + 1);
    EXPECT_EQ(Record().dau_count(), days + 1);
    EXPECT_EQ(Record().daily_turns_completed(), 0);
    ASSERT_FALSE(Record().recent_days_turns_played().empty());
    EXPECT_EQ(*Record().recent_days_turns_played().rbegin(), 10);
    EXPECT_EQ(Record().ads_daily_interstitial_count(), 0);
    EXPECT_EQ(Record().daily_levels_completed(), 0);
    EXPECT_EQ(GameAdTuning::GetEngagementLevel(*GameState::Player), AdTuningEngagement::Low);
    EXPECT_EQ(_stats.Of(StatsAction::dau).size(), reported + 1);

    Record().set_daily_levels_completed(2);
    PassTime(8h); // The player's own day turns in Los Angeles, the UTC day stays.
    RunFor(5s);
    EXPECT_EQ(Record().dau_count(), days + 1);
    EXPECT_EQ(Record().daily_levels_completed(), 2);
    EXPECT_EQ(_stats.Of(StatsAction::dau).size(), reported + 1);
}

// The new day is kept as it is reported: a game that dies a moment after reporting it starts again on the day it
// opened, and reports it no second time.
TEST_F(DayTurnJourney, ADayReportedAMomentBeforeACrashIsNotReportedAgain) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    const int wednesday = DayIndex(DateTime::Utc(2026, 3, 11));
    ASSERT_TRUE(RunUntil([&] { return Record().dau_date() == wednesday; }, 90s));
    const int days = Record().dau_count();
    const auto reported = _stats.Of(StatsAction::dau).size();

    PassTime(Seconds((DateTime::Utc(2026, 3, 12) - GameTime::Now()).TotalSeconds()) - 3s);
    SaveASecondAgo();
    ASSERT_TRUE(RunUntil([&] { return _stats.Of(StatsAction::dau).size() > reported; }, 10s)) << "Thursday";
    KillAMillisecondLater();

    Start();
    RunFor(5s);
    EXPECT_EQ(Record().dau_date(), wednesday + 1);
    EXPECT_EQ(Record().dau_count(), days + 1);
    EXPECT_EQ(_stats.Of(StatsAction::dau).size(), reported + 1);
}

// Discovery's answer and the social start-up's are read again as either day turns: the services' at midnight UTC, the
// player's own, in Los Angeles, at 08:00 UTC.
TEST_F(DayTurnJourney, EachTurnOfTheUtcOrThePlayersDayReadsAgainWhatAStartReadsOnce) {
    UseTimeZone("America/Los_Angeles");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return Boards().ActiveDailyLeaderboard.has_value(); }, 90s));
    const auto reads = [this] {
        return std::pair{Backend().RequestCount("/Discover"), Backend().RequestCount("Action=Init")};
    };
    const auto [discoveries, startUps] = reads();
    ASSERT_GT(discoveries, 0);
    ASSERT_GT(startUps, 0);
    const ProductInitializationResults* const configuration = GameState::ProductConfiguration.Get();
    const MOTDManager* const messages = ServiceLocator::MOTDs.Get();
    const auto listsBoardOf = [](DateTime day) {
        const auto events = ServiceLocator::Social->Events()->Catalog()->AllEvents;
        return std::ranges::any_of(events, [day](const EventInstancePtr& event) {
            return event->TemplateName == "daily_best_turn_dev" && event->StartsOn == day;
        });
    };
    EXPECT_FALSE(listsBoardOf(DateTime::Utc(2026, 3, 13)));

    PassTime(12h + 30s); // Thursday 00:00:30 UTC, still Wednesday in Los Angeles
    RunFor(5s);
    EXPECT_EQ(reads(), std::pair(discoveries + 1, startUps + 1));
    EXPECT_NE(GameState::ProductConfiguration.Get(), configuration) << "The remote configuration of the new day";
    EXPECT_NE(ServiceLocator::MOTDs.Get(), messages) << "The messages of the new day";
    EXPECT_TRUE(listsBoardOf(DateTime::Utc(2026, 3, 13))) << "Friday's board comes next";
    EXPECT_EQ(Boards().ActiveDailyLeaderboard->EventInstance->StartsOn, DateTime::Utc(2026, 3, 12));

    PassTime(7h + 55min); // 00:25:30 on Thursday in Los Angeles
    RunFor(5s);
    EXPECT_EQ(reads(), std::pair(discoveries + 2, startUps + 2));
    PassTime(6h);
    RunFor(5s);
    EXPECT_EQ(reads(), std::pair(discoveries + 2, startUps + 2)) << "Nothing more within the day";

    // Without discovery's answer the day before's configuration and products stay, and the rest is read.
    Backend().InjectFault("/Discover", backend::Fault::Refuse, 1);
    PassTime(10h); // Friday 00:25:30 UTC
    // Discovery is asked again a few times first.
    ASSERT_TRUE(RunUntil([&] { return reads().second == startUps + 3; }, 300s));
    EXPECT_EQ(reads().first, discoveries + 3);
    EXPECT_TRUE(TookError("Failed to read the service configuration of the new day"));
    EXPECT_TRUE(ServiceLocator::ProductCatalog->GetProductById(GameConstants::ProductId));
    EXPECT_TRUE(GameState::ProductConfiguration->LoadedSuccessfully);
    EXPECT_TRUE(listsBoardOf(DateTime::Utc(2026, 3, 14))) << "Saturday's board comes next";
}

// The new day's discovery answer is read whole, as a start reads it: its switches, tunings and instrumentation too, not
// only the remote configuration and the features' parts.
TEST_F(DayTurnJourney, TheNewDaysDiscoveryAnswerSetsTheSwitchesTuningsAndTraceAsAStartWould) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player && ServiceLocator::UniversalGameConfiguration; }, 90s));
    ASSERT_TRUE(GameConstants::AreAdsEnabled);
    ASSERT_EQ(GameSession::Current->TraceMode, Trace::LogModeFirstSessionOnly);
    const auto tunings = ServiceLocator::UniversalGameConfiguration.Get();

    Backend().PatchDiscovery(R"({"Extra": {"adsEnabled": "false"},
                                 "UniversalGameConfig": {"UGC_IttUnlockSeconds": 420, "UGC_Powerup1Cost": 7},
                                 "Instruments": {"Trace": {"Enabled": false}}})");
    RunFor(5s);
    EXPECT_TRUE(GameConstants::AreAdsEnabled) << "Read once a day, not at each answer";
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_FALSE(GameConstants::AreAdsEnabled);
    ASSERT_NE(ServiceLocator::UniversalGameConfiguration.Get(), tunings);
    EXPECT_EQ(ServiceLocator::UniversalGameConfiguration->ITTUnlockSeconds(), 420);
    EXPECT_EQ(ServiceLocator::UniversalGameConfiguration->PowerupCost1(), 7);
    EXPECT_EQ(GameSession::Current->TraceMode, Trace::LogModeNone);
}

// What the day before's instrumentation set and the new day's answer no longer names is gone after the turn, as it
// would be after a start: a destination switched off, a country's multiplier, a logger's sample.
TEST_F(DayTurnJourney, InstrumentationThatTheNewDayNoLongerNamesIsDropped) {
    Backend().PatchDiscovery(R"({"Instruments": {
        "Analytics": {"Amplitude": {"Enabled": false, "CountryModifiers": {"US": 0.5}}},
        "Logs": {"Samplers": [{"Logger": "MainGame", "Rate": 0}]}}})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player.Get() != nullptr; }, 90s));
    auto& productAnalytics = StandIn<DesktopProductAnalytics>();
    const auto reachesProductAnalytics = [&productAnalytics] {
        productAnalytics.Events.clear();
        Stats::Count(StatsAction::notification, StatsProp::id, "probe");
        return std::ranges::any_of(productAnalytics.Events, [](const auto& event) {
            return event.Name == "notification" && event.Properties.contains("id");
        });
    };
    const auto globalSample = [&productAnalytics] {
        return std::visit(
            [](auto value) -> double {
                if constexpr (std::is_arithmetic_v<decltype(value)>) {
                    return static_cast<double>(value);
                }
                return -1;
            },
            productAnalytics.UserProperties.at("global_sample"));
    };
    ASSERT_FALSE(reachesProductAnalytics());
    ASSERT_EQ(globalSample(), 50);
    ASSERT_EQ(LoggingConfigurationManager::GetSampleRate("MainGame"), 0);

    Backend().PatchDiscovery(R"({"Instruments": {"Analytics": {"Amplitude": null}, "Logs": {"Samplers": null}}})");
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_TRUE(reachesProductAnalytics());
    EXPECT_EQ(globalSample(), 100) << "The country's multiplier of the day before";
    EXPECT_EQ(LoggingConfigurationManager::GetSampleRate("MainGame"), 100);
}

// The pacing of ads is part of discovery's answer: the new day's is taken at its turn, whole.
TEST_F(DayTurnJourney, TheNewDaysAdPacingIsTakenAsAStartTakesIt) {
    Backend().PatchDiscovery(R"({"Ads": {"AdFrequency": {"FauxRewardedVideoCount": 3}}})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player && ServiceLocator::Ads; }, 90s));
    ASSERT_EQ(ServiceLocator::Ads->Frequency().FauxInterstitialCount(), 3);
    ASSERT_TRUE(ServiceLocator::Ads->Frequency().RunTimeFrequencyEnabled());

    Backend().PatchDiscovery(R"({"Ads": {"AdFrequency": {"FauxRewardedVideoCount": null, "Buckets": null}}})");
    RunFor(5s);
    EXPECT_EQ(ServiceLocator::Ads->Frequency().FauxInterstitialCount(), 3) << "Read once a day, not at each answer";
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_EQ(ServiceLocator::Ads->Frequency().FauxInterstitialCount(), -1);
    EXPECT_FALSE(ServiceLocator::Ads->Frequency().RunTimeFrequencyEnabled()) << "The buckets of the day before";
}

// The trace follows the mode that discovery's answer names, from the start and again from each new day's answer.
TEST_F(DayTurnJourney, TheTraceFollowsTheModeThatTheDaysAnswerNames) {
    Backend().PatchDiscovery(R"({"Instruments": null, "Extra": {"TraceMode": "0"}})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player.Get() != nullptr; }, 90s));
    const auto isTraced = [this] {
        const int posts = Backend().RequestCount("/Trace");
        Trace::Log("probe");
        RunFor(2s);
        return Backend().RequestCount("/Trace") > posts;
    };
    EXPECT_FALSE(isTraced()) << "Switched off from the start";

    Backend().PatchDiscovery(R"({"Instruments": null, "Extra": {"TraceMode": "2"}})");
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_TRUE(isTraced());

    Backend().PatchDiscovery(R"({"Instruments": {"Trace": {"Enabled": false}}})");
    PassTime(24h);
    RunFor(5s);
    EXPECT_FALSE(isTraced());
}

// A game left open meets at the turn of its day what a start would: the maintenance, or a minimum version above its
// own, each with the start's words.
TEST_F(DayTurnJourney, TheNewDaysMaintenanceOrMinimumVersionStopsTheRunningGameAsAStartWould) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    for (const bool maintenance : {true, false}) {
        SCOPED_TRACE(maintenance ? "maintenance" : "minimum version");
        const char* popup = maintenance ? "panicPopup" : "newVersionPopup";
        Start();
        ASSERT_TRUE(RunUntil([] { return GameState::Player && ServiceLocator::UniversalGameConfiguration; }, 90s));
        if (maintenance) {
            Backend().SetMaintenance("Back at noon");
        } else {
            Backend().SetMinimumVersion("99.0.0");
        }
        RunFor(5s);
        EXPECT_FALSE(IsShowing(popup)) << "read once a day, not at each answer";
        const DateTime midnight = GameTime::Now().Date().AddDays(1);
        PassTime(Seconds((midnight - GameTime::Now()).TotalSeconds()) + 30s);
        RunFor(5s);
        ASSERT_TRUE(IsShowing(popup));
        EXPECT_THAT(VisibleText(*Find(popup)),
                    testing::HasSubstr(maintenance ? "Maintenance\nBack at noon" : "please update to continue"));
        EXPECT_TRUE(TookError("Panicking game for reason"));
        _sandbox.TakeErrors("");
        Kill();
        Backend().SetMaintenance("");
        Backend().SetMinimumVersion("");
    }
}

// An experiment that begins while the game is open is joined at the turn of the day, and reported as a start reports
// it.
TEST_F(DayTurnJourney, AnExperimentOfTheNewDayIsJoinedAndReported) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player.Get() != nullptr; }, 90s));
    Backend().PatchDiscovery(
        R"({"RemoteConfig": {"pond": 1}, "Experiments": {"ripples": {"HashRate": 100, "Treatments": [
        {"Weight": 1, "RemoteConfigChanges": [{"RemoteConfigKey": "pond", "NewValue": "5"}]}]}}})");
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_EQ(Player().GetExperimentVariant("pond"), 5);
    EXPECT_EQ(StandIn<DesktopProductAnalytics>().UserProperties.at("fx_experiments"),
              ProductAnalytics::Value("ripples_1"));
}

// An experiment that ends while the game is open is left at the turn of the day, as a start of that day leaves it: its
// treatment no longer applies, to a key that only it gave too, and it is no longer reported.
TEST_F(DayTurnJourney, AnExperimentThatEndsIsLeftAtTheTurnOfTheDay) {
    Backend().PatchDiscovery(
        R"({"RemoteConfig": {"pond": 1}, "Experiments": {"ripples": {"HashRate": 100, "Treatments": [
        {"Weight": 1, "RemoteConfigChanges": [{"RemoteConfigKey": "pond", "NewValue": "5"},
                                              {"RemoteConfigKey": "reeds", "NewValue": "3"}]}]}}})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    ASSERT_TRUE(RunUntil([] { return GameState::Player && GameState::Player->GetExperimentVariant("reeds") == 3; }));
    ASSERT_EQ(RemoteInt("reeds", 0), 3);

    Backend().PatchDiscovery(R"({"Experiments": {"ripples": {"HashRate": 0}}})");
    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_EQ(Player().GetExperimentVariant("pond"), 1);
    EXPECT_EQ(Player().GetExperimentVariant("reeds"), 0);
    EXPECT_EQ(RemoteInt("reeds", 0), 0);
    EXPECT_EQ(StandIn<DesktopProductAnalytics>().UserProperties.at("fx_experiments"), ProductAnalytics::Value(""));
}

// The bots' tiles are drawn for a day: in a game left open, the first turn of the day after they ran out draws anew.
TEST_F(DayTurnJourney, TheBotsTilesAreDrawnAgainOnceTheirDayIsOver) {
    UseContent({FeatureGate("e_feature_cosmetics", true)});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    const auto expiry = [] { return ToDateTime(Record().bot_tiles_state().expiry()); };
    ASSERT_TRUE(RunUntil([&] { return expiry() > GameTime::Now(); }, 90s)) << "drawn at the start";
    const DateTime drawn = expiry();

    PassTime(12h + 30s); // Thursday 00:00:30 UTC, before they run out at noon
    RunFor(5s);
    EXPECT_EQ(expiry(), drawn);
    PassTime(24h); // Friday
    RunFor(5s);
    EXPECT_GT(expiry(), GameTime::Now());
}

// The links service did not answer the start: a game left open asks again as the day turns, as a start would, so that
// what the player shares from the next day on carries a link of theirs.
TEST_F(DayTurnJourney, AnInviteLinkThatTheStartCouldNotMakeIsMadeAsTheDayTurns) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    InjectFault("LinkAction=Create", backend::Fault::Refuse);
    Start();
    RunFor(5s);
    ASSERT_TRUE(Record().invite_link().empty());
    ASSERT_FALSE(ServiceLocator::PersonalInviteLinkManager->HasShareableLink());
    ClearFaults();

    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    RunFor(5s);
    EXPECT_FALSE(Record().invite_link().empty());
    EXPECT_TRUE(ServiceLocator::PersonalInviteLinkManager->HasShareableLink());
    const std::string link = Record().invite_link();
    PassTime(24h); // one that holds is kept
    RunFor(5s);
    EXPECT_EQ(Record().invite_link(), link);
}

namespace fs = std::filesystem;

/// The built content in a folder of the test's own, where a release can come out while the game runs.
backend::BackendOptions WithContentOfItsOwn() {
    const fs::path folder = fs::temp_directory_path() / fmt::format("glimmer-journey-content-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(backend::BackendOptions::DefaultContentFolder(), folder, fs::copy_options::recursive);
    backend::BackendOptions options;
    options.contentFolder = folder;
    return options;
}

game::ApplicationVersion NextBuild(const std::string& version) {
    game::ApplicationVersion next = ApplicationVersion::Parse(version);
    next.set_build_version(next.build_version() + 1);
    return next;
}

/// Brings the same templates out again as a release does: a pack of a new version, and a manifest of a new version
/// that names it. Gives the manifest's version.
std::string PublishARelease(const fs::path& folder) {
    const std::string current = Trim(GameFile::ReadAllText(folder / "ManifestVersion.txt"));
    const fs::path manifests = folder / "Manifests" / GameConstants::EnvName();
    auto manifest = ParseProtoBytes<game::AssetManifest>(
        GameFile::ReadAllBytes(manifests / fmt::format("manifest-android-{}.bytes", current)));
    const fs::path packs = folder / "Assets" / GameConstants::EnvName() / "android";
    for (auto& [name, details] : *manifest.mutable_contents()) {
        if (name.ends_with(EntityTemplateManager::ManifestAssetName)) {
            const game::ApplicationVersion pack = NextBuild(details.version());
            fs::copy_file(packs /
                              ContentHost::GameDataFileName("android", ApplicationVersion::Parse(details.version())),
                          packs / ContentHost::GameDataFileName("android", pack));
            details.set_version(ToVersionString(pack));
        }
    }
    const std::string release = ToVersionString(NextBuild(current));
    manifest.set_version(release);
    GameFile::WriteAllBytes(manifests / fmt::format("manifest-android-{}.bytes", release),
                            manifest.SerializeAsString());
    GameFile::WriteAllText(folder / "ManifestVersion.txt", release);
    return release;
}

class ContentReleaseJourney : public DayTurnJourney {
protected:
    ContentReleaseJourney() : DayTurnJourney(WithContentOfItsOwn()) {}
    ~ContentReleaseJourney() override { fs::remove_all(Folder()); }

    static fs::path Folder() { return fs::temp_directory_path() / fmt::format("glimmer-journey-content-{}", getpid()); }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }
    static int Rung() { return Player().GetAdLadderState(KnownETs::FeatureW2ELadder)->current_tier(); }

    /// Opens the video ladder a minute before midnight, claims its free rung, then watches the video of the next one
    /// across the turn of the day, and leaves the ladder open: the gems that the player had before.
    int WatchAVideoAcrossTheTurnOfTheDay() {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1}})");
        Start();
        _session = GameSession::Current->SessionId;
        _release = PublishARelease(Folder());
        PassTime(Seconds((DateTime::Utc(2026, 3, 12) - GameTime::Now()).TotalSeconds()) - 60s);
        RunFor(5s);
        const int gems = Gems();
        WrapErrors(AdLadderDialog::Display(KnownETs::FeatureW2ELadder));
        DoubleTapOn("AdLadderDialog/watchButton"); // the first rung is free
        RunFor(1s);
        TapOn("AdLadderDialog/watchButton");
        WaitFor("ConfirmDialog");

        PassTime(90s);
        EXPECT_TRUE(RunUntil(
            [this] { return Logged("The content of the new day is on the device: starting again on it"); }, 60s));
        RunFor(5s);
        EXPECT_TRUE(IsShowing("ConfirmDialog")) << "the video plays on";
        TapOn("ConfirmDialog/confirmButton");
        RunFor(1s);
        EXPECT_EQ(Gems(), gems + 6);
        EXPECT_EQ(Rung(), 2);
        return gems;
    }

    std::string _session;
    std::string _release;
};

// A release of the content that comes out while the game is open is taken up at the turn of the day, as a start of that
// day takes it: the game saves what the player did and starts again, on the new manifest and pack.
TEST_F(ContentReleaseJourney, IsTakenUpAtTheTurnOfTheDayByStartingAgain) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}})");
    Start();
    const std::string before = ServiceLocator::Manifest->LoadedVersionString();
    const auto packVersion = [] {
        return ToVersionString(ServiceLocator::GlobalEntityTemplateManager->RequiredVersion());
    };
    const std::string pack = packVersion();
    const std::string release = PublishARelease(Folder());
    Run(SetFlagCommand::Create({.FlagName = "pond", .FlagValue = 1}));
    RunFor(5s);
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), before) << "read once a day, not at each answer";

    PassTime(12h + 30s); // Thursday 00:00:30 UTC
    ASSERT_TRUE(RunUntil([] { return !IsShowing("MainScene"); }, 60s));
    WaitUntilLoaded();
    EXPECT_TRUE(Logged("The content of the new day is on the device: starting again on it"));
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), release);
    EXPECT_NE(packVersion(), pack);
    EXPECT_EQ(ServiceLocator::GlobalEntityTemplateManager->DataVersionString(), packVersion())
        << "on the device before the game started again";
    EXPECT_EQ(Player().GetFlag("pond"), 1) << "saved before the game let go of it";

    PassTime(24h); // Friday: the same release
    RunFor(5s);
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), release);
    EXPECT_TRUE(IsShowing("MainScene"));
}

// The restart that takes the release up cuts no flow short: a video that plays as the day turns is paid once, the
// ladder that offered it stays open, and the game starts again once the player is back in the lobby with nothing open.
TEST_F(ContentReleaseJourney, WaitsUntilTheLobbyIsQuietSoThatAVideoPlayingAsTheDayTurnsPaysOnce) {
    const int gems = WatchAVideoAcrossTheTurnOfTheDay();
    RunFor(10s);
    EXPECT_TRUE(IsShowing("AdLadderDialog"));
    EXPECT_EQ(GameSession::Current->SessionId, _session);

    TapOn("AdLadderDialog/closeButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("MainScene"); }, 10s));
    WaitUntilLoaded();
    EXPECT_NE(GameSession::Current->SessionId, _session);
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), _release);
    EXPECT_EQ(Gems(), gems + 6);
    EXPECT_EQ(Rung(), 2);
}

// While the restart waits, the new content is on the device: a kill a millisecond after the payment starts on it, with
// the payment kept.
TEST_F(ContentReleaseJourney, AKillWhileTheRestartWaitsLosesNothing) {
    const int gems = WatchAVideoAcrossTheTurnOfTheDay();
    KillAMillisecondLater();
    Start();
    EXPECT_EQ(ServiceLocator::Manifest->LoadedVersionString(), _release);
    EXPECT_EQ(Gems(), gems + 6);
    EXPECT_EQ(Rung(), 2);
}

} // namespace
} // namespace glimmer::test
