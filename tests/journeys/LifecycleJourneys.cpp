#include "support/game/JourneyTest.h"

#include "app/MainGame.h"
#include "base/GameSession.h"
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/DateTime.h"
#include "common/DeploymentSettings.h"
#include "content/EntityTemplateManager.h"
#include "content/levels/ILevelDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Flows.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/ads/SpawnAds.h"
#include "platform/ads/PlaceholderForm.h"
#include "services/account/UserAccountManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"
#include "services/trace/Trace.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/GameScreen.h"
#include "ui/MainScene.h"
#include "ui/boot/MainLoadingScreen.h"
#include "ui/dialogs/AlertDialog.h"

#include <fstream>

namespace glimmer::test {
namespace {

/// A screen that keeps the back key for itself once.
class StubbornScreen final : public ScreenView {
public:
    bool OnEscapePressed() override { return ++Presses == 1; }

    int Presses = 0;
};

GLIMMER_SCRIPT(StubbornScreen);

/// A level service that only counts the frames it was given.
class CountingLevels final : public ILevelDataManager {
public:
    Task<bool> Init(int /*levelDataVersion*/) override { return CompletedTask(true); }
    Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string /*levelId*/) override {
        return CompletedTask(std::optional<game::WordLevelComponent>());
    }
    std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& /*levelId*/) override {
        return std::nullopt;
    }
    bool HasLevelCached(const std::string& /*levelId*/) const override { return false; }
    void Update() override { ++Updates; }

    int Updates = 0;
};

class Lifecycle : public JourneyTest {
protected:
    Lifecycle() {
        KeepFeaturesOff();
        Start();
    }

    /// Leaves a change that no timer has saved yet.
    static void MakeUnsavedChange() {
        ServiceLocator::SimulationManager->ForceSave();
        Run(SetFlagCommand::Create({.FlagName = "changed", .FlagValue = 1}));
    }

    static bool HasChange() { return Player().GetFlag("changed") == 1; }
};

TEST_F(Lifecycle, APauseSavesWhatACrashWouldLose) {
    MakeUnsavedChange();
    Kill();
    Start();
    EXPECT_FALSE(HasChange());

    MakeUnsavedChange();
    Suspend(1s);
    Kill();
    Start();
    EXPECT_TRUE(HasChange());
}

// The journeys' crash a moment after a change that does not save itself loses it, also where time alone had written
// the change before: a save forced with nothing new left would write the next change at once, whatever it is.
TEST_F(Lifecycle, AChangeAfterASaveASecondAgoWaitsForTheSaveThatTimeBrings) {
    // The last save long ago, so that the next change is one for time alone to write.
    ServiceLocator::SimulationManager->ForceSave();
    Jump(11s);
    SaveASecondAgo();
    Run(SetFlagCommand::Create({.FlagName = "changed", .FlagValue = 1}));
    KillAMillisecondLater();
    Start();
    EXPECT_FALSE(HasChange());
}

// Friends read from the profile when a player was last seen: quitting tells it, as going to the background does, so a
// player who played half an hour and quit is seen as they quit, not as they signed in.
TEST_F(Lifecycle, APlayerWhoQuitsIsLastSeenAsTheyQuit) {
    const std::int64_t ann = Player().Id();
    Jump(31min);
    const int told = Backend().RequestCount("Action=UpdateMeta");
    const std::int64_t quit = ToUnixSeconds(GameTime::Now());
    Quit();
    EXPECT_EQ(Backend().RequestCount("Action=UpdateMeta"), told + 1);

    Clock::Advance(100);
    UseDevice("bob");
    Start();
    const ProfileMap seen = Await(ServiceLocator::Social->Profiles()->LoadPlayerProfiles({ann}));
    ASSERT_TRUE(seen.contains(ann) && seen.at(ann));
    EXPECT_NEAR(seen.at(ann)->LastSeenTime, quit, 1);
}

TEST_F(Lifecycle, AServiceOfLevelDataOnceThereIsGivenEveryFrameToFetchAhead) {
    const auto levels = std::make_shared<CountingLevels>();
    ServiceLocator::LevelData = levels;
    RunFrames(5);
    EXPECT_GE(levels->Updates, 5);
    ServiceLocator::LevelData = nullptr;
}

TEST_F(Lifecycle, OnlyALongSuspensionRestartsTheGame) {
    const std::string session = GameSession::Current->SessionId;
    Suspend(899s);
    WaitUntilLoaded();
    EXPECT_EQ(GameSession::Current->SessionId, session);

    Suspend(901s);
    WaitUntilLoaded();
    EXPECT_NE(GameSession::Current->SessionId, session);
    EXPECT_EQ(_stats.Of(StatsAction::forced_restart).size(), 1u);
}

// The restart after six and a half days cuts no flow short: a video playing then pays, and the game starts again once
// the lobby is quiet, or at the next return from the background, whichever comes first.
TEST_F(Lifecycle, TheRestartAfterSixAndAHalfDaysWaitsForAMomentThatCutsNothingAndLosesNothing) {
    const std::string session = GameSession::Current->SessionId;
    const auto restarted = [&] { return GameSession::Current->SessionId != session; };
    Jump(Seconds(MainGame::MaxLifeTimeSeconds - Clock::Realtime() - 1));
    MakeUnsavedChange();
    const Task<VideoAdDisplayResult> video = SpawnRewardedVideo::Spawn({true, "For a swap"}, "swap");
    WaitFor("ConfirmDialog");
    Jump(2s);
    RunFor(10s);
    EXPECT_FALSE(restarted());
    Suspend(1s);
    RunFor(1s);
    EXPECT_FALSE(restarted()) << "the video waits for the player";
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_TRUE(Await(video).ShouldReward);
    ASSERT_TRUE(RunUntil(restarted, 10s));
    WaitUntilLoaded();
    EXPECT_TRUE(HasChange());
    EXPECT_EQ(Record().player_history().rvs_seen(), 1);

    // Started again, the game counts its lifetime anew. The next restart, due while a match shows, comes at the next
    // return from the background.
    const std::string second = GameSession::Current->SessionId;
    ShowNewBotDuel();
    Jump(Seconds(MainGame::MaxLifeTimeSeconds + 1));
    RunFor(10s);
    EXPECT_EQ(GameSession::Current->SessionId, second);
    Suspend(1s);
    EXPECT_TRUE(RunUntil([&] { return GameSession::Current->SessionId != second; }, 10s));
    WaitUntilLoaded();
}

TEST_F(Lifecycle, ARestartBeginsTheSessionAnew) {
    const GameSession first = *GameSession::Current;
    GameSession::Current->TraceMode = Trace::LogModeAlways + 1;
    RunFor(5s);
    MainGame::Instance->Restart();
    // The last run's session stands until the next run begins.
    EXPECT_TRUE(GameSession::Restarting());
    EXPECT_TRUE(GameSession::Loaded());

    WaitUntilLoaded();
    const GameSession& next = *GameSession::Current;
    EXPECT_FALSE(next.IsRestarting);
    EXPECT_TRUE(next.LoadComplete);
    EXPECT_NE(next.SessionId, first.SessionId);
    EXPECT_GE((next.ApplicationStartTime - first.ApplicationStartTime).TotalSeconds(), 5);
    EXPECT_EQ(next.TraceMode, first.TraceMode);
}

TEST_F(Lifecycle, ARestartMayBePausedAtEveryFrame) {
    MainGame::Instance->Restart();
    RunFrames(2);
    while (!GameSession::Loaded()) {
        Suspend(1s);
    }
    WaitUntilLoaded();
}

// The save is taken over at once, as from a device that cannot be reached, while the phone stays open: the phone hears
// of it at once over its chat socket, says so once, and keeps nothing that it did after its last upload: the cloud's
// copy, from which the other start went on, is the line. Its restart goes on from there too, after a restart from the
// message or a kill a millisecond after it, and so does the tablet's next start.
TEST_F(Lifecycle, ADeviceWhoseSaveWasTakenOverSaysSoWithinSecondsAndKeepsNothingAfter) {
    ShareAccountWith("tablet");
    const auto restartFromTheMessage = [] { TapOn("sessionPanicPopup/actionButton"); };
    const auto killAMillisecondLater = [this] {
        KillAMillisecondLater();
        Launch();
    };
    const std::pair<const char*, std::function<void()>> endings[] = {{"restart", restartFromTheMessage},
                                                                     {"kill", killAMillisecondLater}};
    int deed = 0;
    for (const auto& [name, end] : endings) {
        SCOPED_TRACE(name);
        Run(SetFlagCommand::Create({.FlagName = "kept", .FlagValue = ++deed}));
        ServiceLocator::SimulationManager->ForceSave();
        RunFor(1s);
        Run(SetFlagCommand::Create({.FlagName = "late", .FlagValue = deed}));
        const auto tablet = std::make_shared<StorageManager>();
        const double takenOver = Clock::Realtime();
        ASSERT_TRUE(Await(tablet->Init(ServiceLocator::UserAccountManager->Session(), /*useStorageSession=*/true)));
        ASSERT_TRUE(RunUntil([] { return IsShowing("sessionPanicPopup"); }, 10s));
        EXPECT_LE(Clock::Realtime() - takenOver, 1) << "told at once, without a question of its own";
        EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);
        const auto after = Enqueue(SetFlagCommand::Create({.FlagName = "after", .FlagValue = 1}));
        RunFor(61s);
        Suspend(1s);
        EXPECT_THROW(after.ThrowIfFailed(), FlowEndedError) << "the stopped game took no command";
        EXPECT_FALSE(IsShowing("panicPopup"));
        _sandbox.TakeErrors("Session became invalid. Preventing save back");

        end();
        WaitUntilLoaded();
        EXPECT_EQ(Player().GetFlag("kept"), deed);
        EXPECT_EQ(Player().GetFlag("late"), 0);
        EXPECT_EQ(Player().GetFlag("after"), 0);
    }
    SwitchTo("tablet");
    EXPECT_EQ(Player().GetFlag("kept"), deed);
    EXPECT_EQ(Player().GetFlag("late"), 0);
    EXPECT_EQ(Player().GetFlag("after"), 0);
}

// "Playing elsewhere?" comes above what lies over the scene, such as an advertisement's stand-in at a round's start,
// and each of its buttons acts: its close button leaves this device stopped, so that the other keeps the save, and
// only its restart takes the save back.
TEST_F(Lifecycle, PlayingElsewhereIsAboveAnAdvertisementAndItsCloseButtonLeavesTheSaveWithTheOtherDevice) {
    int closedAds = 0;
    PlaceholderForm::Show("Platform/PlaceholderAd", [&](bool) { ++closedAds; });
    const auto tablet = std::make_shared<StorageManager>();
    ASSERT_TRUE(Await(tablet->Init(ServiceLocator::UserAccountManager->Session(), /*useStorageSession=*/true)));
    WaitFor("sessionPanicPopup");
    SaveJourneyPicture("playing-elsewhere-over-an-advertisement");
    EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);

    TapOn("sessionPanicPopup/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("sessionPanicPopup"));
    EXPECT_FALSE(IsShowing("panicPopup"));
    EXPECT_FALSE(Logged("Restarting game"));
    EXPECT_TRUE(Await(tablet->ValidateSession())) << "the other device keeps the save";

    // What the player then does here is refused, and says why.
    const auto after = Enqueue(SetFlagCommand::Create({.FlagName = "after", .FlagValue = 1}));
    RunFrames();
    EXPECT_THROW(after.ThrowIfFailed(), FlowEndedError) << "this one stays stopped";
    ASSERT_TRUE(IsShowing("sessionPanicPopup"));
    EXPECT_EQ(closedAds, 0);
    TapOn("sessionPanicPopup/actionButton");
    WaitUntilLoaded();
    EXPECT_FALSE(Await(tablet->ValidateSession())) << "the restart took the save back";
    _sandbox.TakeErrors("Storage session became invalid");
}

// Two kills in a row at start-up, the second a few frames into the next start: each start counts itself, and no
// counter goes back, though the device's save and the cloud's that the start stored may bear the same time.
TEST_F(Lifecycle, TwoQuickKillsAtStartUpTakeNoCounterBack) {
    for (const int frames : {1, 3, 10, 30}) {
        SCOPED_TRACE(frames);
        const int logins = Record().login_count();
        KillAMillisecondLater();
        Launch();
        RunFrames(frames);
        Kill();
        Start();
        EXPECT_GT(Record().login_count(), logins);
    }
}

TEST_F(Lifecycle, ComingBackNoticesATakeover) {
    Application::SetPaused(true);
    RunFrames();
    Await(std::make_shared<StorageManager>()->Init(ServiceLocator::UserAccountManager->Session(), true));
    Application::SetPaused(false);
    WaitFor("sessionPanicPopup");
    _sandbox.TakeErrors("");
}

TEST_F(Lifecycle, TheBackKeyReachesTheDialogThenTheScreenThenTheQuitPrompt) {
    AddAsset("UI/Screens/TempleScreenView.qml", "import Kit\nItem { Script { name: \"StubbornScreen\" } }");
    Await(FindView<MainScene>()->BeginShowScreenAsync(MainScene::TempleViewId));
    const Ref<StubbornScreen> screen = FindView<StubbornScreen>();
    const Task<bool> alert = AlertDialog::Display("Hello", "Anybody there?");

    PressBack();
    Await(alert);
    EXPECT_EQ(screen->Presses, 0);
    PressBack();
    EXPECT_EQ(screen->Presses, 1);
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    PressBack();
    TapOn("ConfirmDialog/confirmButton");
    EXPECT_TRUE(RunUntil(Application::IsQuitRequested));
}

TEST_F(Lifecycle, AFakeLoadCoversTheGameAndLeavesItAsItWas) {
    MainLoadingScreen& screen = MainGame::Instance->LoadingScreen();
    const Ref<MainScene> scene = FindView<MainScene>();
    const Task<bool> load = screen.BeginLoad(true);
    EXPECT_TRUE(IsShowing("adLoadingText"));
    EXPECT_FALSE(Await(screen.BeginLoad(true))) << "there is room for one run";

    Await(screen.EndFakeLoad(200));
    EXPECT_TRUE(load.Result());
    WaitUntilLoaded();
    EXPECT_EQ(FindView<MainScene>(), scene);
    EXPECT_EQ(_stats.Of(StatsAction::load_complete).size(), 1u);
}

TEST_F(Lifecycle, TheLoadingScreenSpeaksThePlayersLanguageBeforeAndAfterItsTextsCome) {
    // The start-up fetches the Spanish texts only after the loading screen has first spoken, and until then it speaks
    // the Spanish of the packaged sheet.
    ServiceLocator::Preferences->SetLocale("es");
    Relaunch();
    EXPECT_EQ(_sandbox.TakeErrors("Failed to localize System:"), 0);
    MainLoadingScreen& screen = MainGame::Instance->LoadingScreen();
    const Task<bool> load = screen.BeginLoad(true);
    RunFor(0.3s);
    const std::string loading = Loc::alize(LocalizationSheet::System, "loading_text_ellipsis");
    EXPECT_EQ(loading, "Cargando…");
    EXPECT_THAT(VisibleText(), testing::HasSubstr(loading));
    Await(screen.EndFakeLoad(200));
    EXPECT_TRUE(load.Result());
}

// The simulation's failures, the one it names plainly and a command's, head the popup in the player's language; the
// reason below stays as it came, for whoever is asked to help.
TEST_F(Lifecycle, ASimulationsFailureIsHeadedInThePlayersLanguage) {
    for (const bool isCommand : {false, true}) {
        SCOPED_TRACE(isCommand ? "a command's" : "named plainly");
        if (!IsRunning()) {
            Start();
        }
        ServiceLocator::Preferences->SetLocale("de");
        Relaunch();
        if (isCommand) {
            ServiceLocator::SimulationManager->Panicked.Raise(
                {"Command Failed", "No such pet", "No such pet", nullptr});
        } else {
            ServiceLocator::SimulationManager->Panic("Queue processing error half done");
        }
        const std::string popup = VisibleText(WaitFor("panicPopup"));
        EXPECT_THAT(popup, testing::HasSubstr(isCommand ? "Befehl fehlgeschlagen" : "Hoppla"));
        EXPECT_THAT(popup, testing::HasSubstr(isCommand ? "No such pet" : "Queue processing error half done"));
        EXPECT_THAT(popup, testing::Not(testing::HasSubstr(isCommand ? "Command Failed" : "Oops")));
        EXPECT_TRUE(TookError("Panicking game for reason"));
        Kill();
    }
}

TEST_F(Lifecycle, CompilingTheContentLibraryPutsItsNoticeOnTheLoadingScreen) {
    // The backend keeps no id map, so the compile fails, and then the notice stays up.
    DeploymentSettings settings = DeploymentSettings::Current();
    const ScopeGuard restore([settings] { DeploymentSettings::SetCurrent(settings); });
    settings.CmsBaseUrl = settings.ServicesUrl + "/cms";
    DeploymentSettings::SetCurrent(settings);
    const std::filesystem::path sources = _sandbox.Folder() / "sources";
    std::filesystem::create_directories(sources);
    std::ofstream(sources / "e_a.json") << R"({"entityTemplateId": "e_a", "components": {}})";
    MainLoadingScreen& screen = MainGame::Instance->LoadingScreen();
    const Task<bool> load = screen.BeginLoad(true);
    const auto library = std::make_shared<EntityTemplateManager>();
    EXPECT_THROW(Await(library->LoadFromCachedEditorContent({.DataFolder = sources})), std::runtime_error);
    EXPECT_TRUE(TookError("after 3 attempts: 404"));
    RunFor(0.3s);
    EXPECT_TRUE(IsShowing("longOperation"));
    EXPECT_THAT(VisibleText(), testing::HasSubstr("This can take up to 5 minutes"));
    Await(screen.EndFakeLoad(200));
    EXPECT_TRUE(load.Result());
}

TEST_F(Lifecycle, LowMemoryIsReportedAndAnUncaughtErrorDoesNotPanic) {
    Application::LowMemory.Raise();
    EXPECT_TRUE(TookError("Received low memory alert"));
    EXPECT_EQ(_stats.Of(StatsAction::low_memory_alert).size(), 1u);

    RunGuarded([] { throw std::runtime_error("stray"); });
    RunFrames();
    EXPECT_TRUE(TookError("stray"));
    EXPECT_FALSE(MainGame::Instance->IsPanicked());
}

} // namespace
} // namespace glimmer::test
