/*
 * Plays whole starts of the game against a test backend and checks the player, the settings, the
 * counted statistics and the popups that come of them. A test arranges the backend, the content or
 * the device first, then calls Start where loading should succeed, or Launch where the start
 * should stop or has to be changed on its way. A stopped start is read through the fixture's popup
 * helper, which also takes the logged errors, and its cause has to be gone before the restart is
 * tapped. Statistics add up over the relaunches within one test, so their counts cover the whole
 * journey.
 */
#include "support/game/JourneyTest.h"

#include "app/MainGame.h"
#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "base/startup/StartupActions.h"
#include "commands/account/FlagCommands.h"
#include "common/GameFile.h"
#include "engine/core/Application.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/MainAdBanner.h"
#include "platform/PushMessaging.h"
#include "platform/UrlOpener.h"
#include "services/account/StorageDrivers.h"
#include "simulation/ISimulationManager.h"
#include "support/game/Spoken.h"
#include "ui/MainScene.h"

namespace glimmer::test {
namespace {

using backend::Fault;
using testing::HasSubstr;

class Startup : public JourneyTest {
protected:
    Startup() { KeepFeaturesOff(); }

    /// Waits for the popup and answers what it says. The errors that led to it are expected.
    std::string Popup(std::string_view name = "panicPopup") {
        const std::string text = VisibleText(WaitFor(name));
        // This holds for newVersionPopup too: a forced update logs the same panic line as the
        // other stops.
        EXPECT_TRUE(TookError("Panicking game for reason"));
        _sandbox.TakeErrors("");
        return text;
    }

    // Waits for a full load, so whatever stopped the start must be put right before the call;
    // otherwise the restart meets the same failure and the wait cannot succeed.
    void RestartFromThePopup() {
        TapOn("PanicPopup/actionButton");
        WaitUntilLoaded();
    }
};

TEST_F(Startup, TheFirstStartCreatesAPlayerAndTheSecondLoadsThem) {
    Start();
    EXPECT_TRUE(FindView<MainScene>());
    const std::int64_t id = Player().Id();
    // The flag shows that the second start brings back the player's contents and not just the same
    // id.
    Run(SetFlagCommand::Create({.FlagName = "was_here", .FlagValue = 1}));

    Relaunch();
    EXPECT_EQ(Player().Id(), id);
    EXPECT_EQ(Player().GetFlag("was_here"), 1);
    // Two starts of one player count as one install but two application starts.
    EXPECT_EQ(_stats.Of(StatsAction::install).size(), 1u);
    EXPECT_EQ(_stats.Of(StatsAction::application_start).size(), 2u);

    SwitchTo("a stranger's");
    EXPECT_NE(Player().Id(), id);
}

/// A phone that tells when its push SDK may register a token by itself.
struct RegisteringPhone final : PushMessaging {
    void SetTokenRegistrationOnInit(bool enabled) override { Registrations.push_back(enabled); }
    // The tasks are already completed when returned, so the start never waits on this phone.
    Task<std::string> GetToken() override { return CompletedTask(std::string("phone")); }
    Task<> RequestPermission() override { return CompletedTask(); }
    Task<> Subscribe(std::string) override { return CompletedTask(); }
    Task<> Unsubscribe(std::string) override { return CompletedTask(); }

    std::vector<bool> Registrations;
};

// The push SDK registers no token by itself as it starts: that waits until the player is asked for leave.
TEST_F(Startup, ThePushTokenWaitsUntilThePlayerIsAsked) {
    Launch();
    // The installed slot owns the phone and this is only a reference to it, valid until the guard
    // below empties the slot at the end of the test. The phone goes in between Launch and
    // WaitUntilLoaded, so that it is there for the rest of the start.
    const RegisteringPhone& phone = PushMessaging::Installed.Emplace<RegisteringPhone>();
    const ScopeGuard uninstall([] { PushMessaging::Installed = nullptr; });
    WaitUntilLoaded();
    // The order matters as much as the values: registration is switched off first and on later,
    // with no further call.
    EXPECT_THAT(phone.Registrations, testing::ElementsAre(false, true));
}

TEST_F(Startup, QuittingUploadsTheSaveForThePlayersOtherDevice) {
    GivePlayer(R"({"flags": {"was_here": 1}})");
    ShareAccountWith("tablet");
    SwitchTo("tablet");
    EXPECT_EQ(Player().GetFlag("was_here"), 1);
}

TEST_F(Startup, ANewPlayerGetsTheInitialValuesOfTheContent) {
    // The content has to be in place before Start, because the initial value is given as the
    // player is created.
    UseContent(
        {R"({"entityTemplateId": "e_resource_gems", "components": {"resource": {"initialValues": [{"value": 77}]}}})"});
    Start();
    EXPECT_EQ(Player().GetResourceValue(Etid("e_resource_gems"), GameTime::Now()), 77);
}

TEST_F(Startup, EachDayCountsOnce) {
    Start();
    // The day turns between 11 and 12 hours after the first start: the relaunch at 11 hours adds
    // no dau, and the one an hour later adds the second. The test therefore depends on the hour at
    // which its clock begins.
    Relaunch(11h);
    EXPECT_EQ(_stats.Of(StatsAction::dau).size(), 1u);
    Relaunch(1h);
    EXPECT_EQ(_stats.Of(StatsAction::dau).size(), 2u);
}

TEST_F(Startup, DiscoverySetsTheClockAndTheSwitches) {
    Backend().AdvanceTime(48h);
    // The switches come as text, one with a leading space and a capital, and must still read as
    // false and 2. The null Instruments must not stop the start.
    Backend().PatchDiscovery(R"({"NewestVersion": "99.0.0", "Instruments": null,
                                 "Extra": {"adsEnabled": " False", "TraceMode": "2"}})");
    Start();
    // Only the backend's clock was moved, so game time must run 48 * 3600 = 172800 seconds ahead
    // of the device's, give or take one.
    EXPECT_NEAR((GameTime::Now() - DateTime::UtcNow()).TotalSeconds(), 48 * 3600, 1);
    EXPECT_TRUE(Environment::Current->NewVersionIsAvailable);
    EXPECT_FALSE(GameConstants::AreAdsEnabled);
    EXPECT_EQ(GameSession::Current->TraceMode, 2);
}

TEST_F(Startup, UnreadableSettingsAreLoggedAndIgnored) {
    Start();
    // Valid JSON, but a list where a dictionary is wanted; the text "{" further down does not
    // parse at all. The two failures are logged differently.
    ServiceDiscoveryDependencyAction::LoadInstrumentationPayload("[]");
    EXPECT_TRUE(TookError("was not a dictionary"));
    IdentifyPlayerDependencyAction::LoadPlayerOverrides(R"({"UnsampleLogs": true})");
    IdentifyPlayerDependencyAction::LoadPlayerOverrides("{");
    EXPECT_TRUE(TookError("parsing overrides"));
    // The override read before the broken text stays in force: a failed read does not reset it.
    EXPECT_TRUE(Environment::Current->UnsampleLogs);
}

TEST_F(Startup, WithoutABackendItOffersARestartWhichWorksOnceThereIsOne) {
    Backend().Stop();
    Launch();
    EXPECT_THAT(Popup(), HasSubstr("Failed to load service configuration properly"));
    EXPECT_FALSE(IsShowing("secondaryButton"));
    Backend().Start();
    RestartFromThePopup();
    // The attempt that found no backend is not counted, only the restart that loaded.
    EXPECT_EQ(_stats.Of(StatsAction::application_start).size(), 1u);
}

TEST_F(Startup, EachRefusedServiceHasItsOwnMessage) {
    // The first entry spells out std::pair because the list's element type is deduced from it; the
    // bare braces that follow could not supply one.
    for (const auto& [request, message] : {std::pair("/Manifests", "Failed to load manifest"),
                                           {"GameData", "Failed to initialize content library"},
                                           {"/Identity", "please try again soon. Error code 1001"},
                                           {"/Storage", "Failed to initialize storage successfully"},
                                           {"/Blobs", "Failed to initialize game sim properly"}}) {
        Backend().InjectFault(request, Fault::Fail);
        Launch();
        EXPECT_THAT(Popup(), HasSubstr(message));
        // Ends the stopped run and lifts its fault, so that each round has a single refused
        // service.
        Kill();
        Backend().ClearFaults();
    }
}

// The player is loaded by then, and the managers that wait on the social service tick under the popup.
TEST_F(Startup, AReturningPlayerWhoseSocialStartFailsSeesOnlyThePopup) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 30}})");
    Start();
    // Set only after the first start has loaded, so that the fault meets the start that follows
    // the hour away.
    Backend().InjectFault("/Social", Fault::Refuse);
    Suspend(1h);
    EXPECT_THAT(Popup(), HasSubstr("Failed to initialize social"));
    RunFor(5s);
    Backend().ClearFaults();
    RestartFromThePopup();
}

TEST_F(Startup, MaintenanceComesBeforeTheCountry) {
    Backend().PatchDiscovery(R"({"GeoRestricted": true})");
    Backend().SetMaintenance("Back at noon");
    Launch();
    EXPECT_THAT(Popup(), HasSubstr("Maintenance\nBack at noon"));

    // Maintenance is lifted before the tap, which leaves the country as the only reason to stop.
    Backend().SetMaintenance("");
    TapOn("PanicPopup/closeButton");
    // Both popups have the same name, so the first gets two frames to go before the next is waited
    // for.
    RunFrames(2);
    EXPECT_THAT(Popup(), HasSubstr("isn't available in your country"));
    // Maintenance and the country use the panic popup, yet neither is counted as a panic.
    EXPECT_THAT(_stats.Of(StatsAction::panic), testing::IsEmpty());
}

class StartupLanguageJourney : public InEachLanguage<Startup> {};

// A game closed to the player for now says so in the player's language; the maintenance message is the service's. No
// player is loaded yet, so the labels are looked at in the sheets' texts rather than by the names of things.
TEST_P(StartupLanguageJourney, AGameClosedForNowSaysWhyInThePlayersLanguage) {
    Backend().PatchDiscovery(R"({"GeoRestricted": true})");
    Backend().SetMaintenance("Back at noon");
    Launch();
    const std::string maintenance = Popup();
    // Only the header is looked up in the player's language; the line below it is the service's
    // text unchanged.
    EXPECT_THAT(maintenance, HasSubstr(Loc::alize(LocalizationSheet::System, "maintenance_header") + "\nBack at noon"));
    SaveJourneyPicture(PictureName("maintenance"));

    Backend().SetMaintenance("");
    TapOn("PanicPopup/closeButton");
    RunFrames(2);
    const std::string closed = Popup();
    EXPECT_THAT(closed, HasSubstr(Loc::alize(LocalizationSheet::System, "geo_restricted_header")));
    EXPECT_THAT(closed, HasSubstr(Loc::alize(LocalizationSheet::System, "geo_restricted_body")));
    ExpectRoomy(Scene::Root(), "geo-restricted");
}

// Runs the test once for each entry of GameLanguages; GoogleTest reports a parameterized suite
// that is never instantiated as a failure.
INSTANTIATE_TEST_SUITE_P(Languages, StartupLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

TEST_F(Startup, AnOldVersionIsSentToTheStore) {
    std::string opened;
    UrlOpener::Opened.Subscribe(&_sandbox, [&](const std::string& url) { opened = url; });
    // A minimum version above the game's stops the start, whereas the same number as NewestVersion
    // only marks a new version as available.
    Backend().SetMinimumVersion("99.0.0");
    Launch();
    EXPECT_THAT(Popup("newVersionPopup"), HasSubstr("please update to continue"));
    TapOn("newVersionPopup/actionButton");
    EXPECT_EQ(opened, DeploymentSettings::Current().AndroidAppUrl);
    EXPECT_EQ(_stats.Of(StatsAction::version_update_required).size(), 1u);
}

TEST_F(Startup, AFullDiskIsExplained) {
    // The write behaviour is static and would outlast the test, so the guard stands before the
    // change and restores it on every way out.
    ScopeGuard makeRoom([] { GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal; });
    GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::OutOfDiskSpace;
    Launch();
    EXPECT_THAT(Popup(), HasSubstr("Out of space"));
    // Room is made here and not at the end of the scope, because the restart has to be able to
    // write.
    makeRoom.Release();
    RestartFromThePopup();
}

TEST_F(Startup, AnAdConfigurationLackingAPlatformStopsTheStartButStillBuildsTheBanner) {
    Backend().PatchDiscovery(R"({"AdsPlatform": null})");
    AddAsset("ad_configuration.json", R"({"applovin": {"Android": {"MediationKey": "a"}}})");
    Launch();
    EXPECT_THAT(Popup(), HasSubstr("Ad Mediation Init Failed"));
    EXPECT_TRUE(MainAdBanner::Instance);
}

TEST_F(Startup, RestartingFromThePopupWorksTwentyTimesAndLeavesNothingBehind) {
    Start();
    for (int round = 1; round <= 20; ++round) {
        Run(SetFlagCommand::Create({.FlagName = "round", .FlagValue = round}));
        // The restart loads the save, so the flag must be in it before the panic. As the flag
        // carries the round's number, a save left from an earlier round would show.
        ServiceLocator::SimulationManager->ForceSave();
        // A weak pointer does not keep the player alive, so its expiry after the restart proves
        // that nothing still holds the old one.
        const std::weak_ptr<glimmer::Player> oldPlayer = GameState::Player.Shared();
        ServiceLocator::SimulationManager->Panic("Something broke");
        EXPECT_THAT(Popup(), HasSubstr("Something broke"));
        RestartFromThePopup();
        ASSERT_EQ(Player().GetFlag("round"), round);
        ASSERT_TRUE(oldPlayer.expired());
    }
    // Anything a restart left in the scene would show here as a further child of the root.
    EXPECT_EQ(Scene::Root().Children().size(), 1u);
}

TEST_F(Startup, ADeveloperCanDeleteTheIdentityEvenBeforeItWasRead) {
    UseDeveloperBuild();
    Start();
    Quit();
    // The first run has left an identity behind; without a backend the next start stops before
    // reading it, and the deletion must work all the same.
    Backend().Stop();
    Launch();
    Popup();
    EXPECT_FALSE(IsShowing("PanicPopup/closeButton"));
    TapOn("PanicPopup/secondaryButton");
    EXPECT_FALSE(std::filesystem::exists(PersistentDataPathStorageDriver::IdentityFile()));
    EXPECT_FALSE(std::filesystem::exists(PersistentDataPathStorageDriver::IdentityCopyFile()));
    // Deleting the identity ends the game instead of restarting it.
    EXPECT_TRUE(Application::IsQuitRequested());
    _sandbox.TakeErrors("");
}

} // namespace
} // namespace glimmer::test
