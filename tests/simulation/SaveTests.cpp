#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "commands/account/ExperimentCommands.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/GameFile.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/Engine.h"
#include "engine/core/Flows.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScopeGuard.h"
#include "simulation/Enqueue.h"
#include "simulation/SaveFiles.h"
#include "simulation/ScriptedCommands.h"
#include "support/Stepping.h"
#include "support/game/CommandTest.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <random>

namespace glimmer {
namespace {

constexpr char Mark[] = "mark";

SavePayload Payload() {
    return SavePayload(Environment::Current->VideDoroSessionId());
}

int MarkIn(const std::optional<game::SaveState>& state) {
    return glimmer::Player(Payload().Decode(state.value().pay_load())).GetFlag(Mark);
}

/// While it lives, a write to any file breaks off after so many bytes.
ScopeGuard LimitFileSize(rlim_t bytes) {
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    const rlimit limited{bytes, before.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
    return ScopeGuard([before, handler = std::signal(SIGXFSZ, SIG_IGN)] {
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
    });
}

class SaveTest : public test::CommandTest {
protected:
    void SetMark(int value) { Run(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = value})); }
    int DeviceMark() { return MarkIn(SaveFiles::Read(PlayerId)); }
    int CloudMark() { return MarkIn(_cloud->Stored); }
    /// What the device's file holds, without waiting for a write under way.
    int FileMark() {
        game::SaveState state;
        state.ParseFromString(GameFile::ReadAllBytes(SaveFiles::PlayerFile(PlayerId)));
        return MarkIn(state);
    }
    /// Lets the frame come in which the game learns how the device's write in the background ended, which is when
    /// the cloud's copy follows it.
    static void TakeTheWritesOutcome() { test::RunFrames(); }

    test::ScriptedCommands _commands;
};

TEST_F(SaveTest, TheDeviceIsWrittenAtOnceAndThenAtMostEveryTenSeconds) {
    SetMark(1);
    EXPECT_EQ(DeviceMark(), 1);

    PassTime(9.9s);
    SetMark(2);
    EXPECT_EQ(DeviceMark(), 1);

    // A change that came too soon is written once the time has passed, with no command after it that could be
    // killed before it comes.
    PassTime(0.2s);
    EXPECT_EQ(DeviceMark(), 2);
    SetMark(3);
    EXPECT_EQ(DeviceMark(), 2);

    PassTime(10s);
    EXPECT_EQ(DeviceMark(), 3);
    EXPECT_EQ(Record().save_version(), 4);
    test::RunFor(30s);
    EXPECT_EQ(Record().save_version(), 4) << "nothing changed since, so nothing more is written";
}

// The cloud takes the device's save as time brings it at most every five minutes, once its time has come even with no
// save after it, and is archived once. A device that runs hands over what it showed as kept (see the next test).
TEST_F(SaveTest, TheCloudTakesTheDevicesSaveEveryFiveMinutesAtMostAndIsArchivedOnce) {
    const std::size_t uploads = _cloud->SavedBlobs.size();
    EXPECT_FALSE(Simulation().HoldsWhatTheCloudLacks());
    SetMark(1);
    TakeTheWritesOutcome();
    EXPECT_EQ(DeviceMark(), 1);
    EXPECT_EQ(CloudMark(), 0) << "the start's own copy";
    EXPECT_TRUE(Simulation().HoldsWhatTheCloudLacks());
    PassTime(299s);
    EXPECT_EQ(CloudMark(), 0);
    PassTime(2s);
    EXPECT_EQ(CloudMark(), 1);
    EXPECT_FALSE(Simulation().HoldsWhatTheCloudLacks());

    SetMark(2);
    TakeTheWritesOutcome();
    PassTime(1s);
    SetMark(3);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(2, 1));
    PassTime(11s);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(3, 1)) << "the device's save within ten seconds";
    PassTime(290s);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(3, 3));
    EXPECT_THAT(std::vector(_cloud->SavedBlobs.begin() + uploads, _cloud->SavedBlobs.end()),
                testing::ElementsAre("PlayerState-11", "PlayerState-11"));
    EXPECT_EQ(_cloud->Archives, 1);
}

// Another device starts and waits: what the player did here a moment ago, which time has brought to neither copy yet,
// goes to the device and then to the cloud, after the upload under way, before the other may go on; one that cannot
// upload does not let go, so that the other takes the save only once its wait is over.
TEST_F(SaveTest, AHandOverTakesWhatThePlayerDidAMomentAgoToTheCloudBeforeLettingGo) {
    SetMark(1);
    PassTime(481s);
    SetMark(2);
    TakeTheWritesOutcome();
    PassTime(1s);
    SetMark(3);
    ASSERT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(2, 1));

    _cloud->Reachable = false;
    _cloud->HandOverWanted.Raise();
    test::RunFrames(3);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(3, 1));
    EXPECT_EQ(_cloud->LettingGo, 0);
    EXPECT_TRUE(TookError("Could not hand the save over"));

    _cloud->Reachable = true;
    const Promise<bool> session;
    _cloud->SessionCheck = session.GetTask();
    SetMark(4);
    _cloud->HandOverWanted.Raise();
    _cloud->HandOverWanted.Raise();
    test::RunFrames(3);
    const Task<game::PlayerCommandResult> meanwhile =
        Enqueue(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 5}));
    test::RunFrames(3);
    EXPECT_EQ(Record().flags().at(Mark), 4) << "what the player does meanwhile waits";
    EXPECT_EQ(_cloud->LettingGo, 0) << "not before the cloud has it";
    session.SetResult(true);
    test::RunFrames(3);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(4, 4));
    EXPECT_EQ(_cloud->LettingGo, 1);
    EXPECT_THROW(meanwhile.ThrowIfFailed(), FlowEndedError) << "and is refused once the other device goes on";
    EXPECT_EQ(Record().flags().at(Mark), 4);
}

TEST_F(SaveTest, AnUrgentCommandAndASuspensionSaveEverywhereAtOnce) {
    SetMark(1);
    SetMark(2);
    Run(SetExperimentOverridesCommand::Create({}));
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(2, 2));

    SetMark(3);
    EXPECT_EQ(DeviceMark(), 2);
    Simulation().Suspend();
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(3, 3));
}

// League points go to the league service as the command's event is delivered, and the service counts them: the
// command is saved at once, so that a crash cannot leave the deed to be done and counted again. Other grants wait.
TEST_F(SaveTest, ACommandThatGrantsLeaguePointsIsSavedAtOnce) {
    game::Grant points;
    points.set_grant_type(game::LeagueScoreGrant);
    points.set_grant_amount(20);
    const struct {
        game::Grant Grant;
        bool IsSavedAtOnce;
    } cases[] = {{points, true}, {MakeResourceGrant(KnownETs::Coins, 5), false}};
    for (const auto& [grant, isSavedAtOnce] : cases) {
        SCOPED_TRACE(grant.grant_type());
        PassTime(10s);
        SetMark(1);
        SetMark(2);
        ASSERT_EQ(DeviceMark(), 1);
        Run(RewardGrantsCommand::Create({.Rewards = {grant}, .GrantContextType = GrantContextType::LeaguePoints}));
        EXPECT_EQ(DeviceMark(), isSavedAtOnce ? 2 : 1);
    }
}

TEST_F(SaveTest, ACommandEnqueuedToBeSavedIsOnTheDeviceWhenItsTaskCompletes) {
    PassTime(10s);
    SetMark(1);
    SetMark(2);
    ASSERT_EQ(DeviceMark(), 1);
    const Task<game::PlayerCommandResult> saved =
        EnqueueAndSave(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 3}));
    ASSERT_TRUE(saved.IsCompleted());
    EXPECT_EQ(DeviceMark(), 3);
}

// What a caller goes on to tell of once it is saved is on the device when the caller goes on, also where it ran in a
// batch behind one that waited; where the write fails, the caller's flow ends and tells nobody.
TEST_F(SaveTest, ADeedToBeToldOfIsOnTheDeviceBeforeItsCallerGoesOnOrNeverTold) {
    Restart(_commands.Table);
    SetMark(1);
    PassTime(1s);
    const Promise<CommandResult> gate;
    WrapErrors(Enqueue(_commands.Waiting([&](CommandContext&) { return gate.GetTask(); })));
    std::optional<int> toldWith;
    WrapErrors(
        MarkThenReport(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 2}), [&] { toldWith = DeviceMark(); }));
    const Task<game::PlayerCommandResult> saved =
        EnqueueAndSave(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 3}));
    saved.OnCompleted([&] { toldWith = DeviceMark(); });
    ASSERT_FALSE(toldWith);
    gate.SetResult(Ok());
    EXPECT_EQ(toldWith, 3);

    PassTime(11s);
    bool told = false;
    ScopeGuard limit = LimitFileSize(0);
    const Task<> reported =
        MarkThenReport(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 4}), [&] { told = true; });
    const Task<> waited = Saved();
    limit.Release();
    EXPECT_TRUE(Simulation().IsPanicked());
    EXPECT_TRUE(TookError("Caught error saving blob to disk"));
    EXPECT_FALSE(told);
    EXPECT_THROW(reported.ThrowIfFailed(), FlowEndedError);
    EXPECT_THROW(waited.ThrowIfFailed(), FlowEndedError);
}

// The frame that takes a save that time brings pays for a copy of the player: the JSON, the cipher and the file are
// the writer's. Only a save that must be on the device before the game goes on is encoded on the game's thread.
TEST_F(SaveTest, ASaveThatTimeBringsIsEncodedAndWrittenOffTheGamesThread) {
    SetMark(1);
    PassTime(10s);
    const int encoded = SavePayload::EncodedOnThisThread();
    {
        const ScopeGuard held = SaveFiles::HoldBackgroundWrites();
        SetMark(2);
        EXPECT_EQ(SavePayload::EncodedOnThisThread(), encoded);
        EXPECT_EQ(FileMark(), 1);
        (*Record().mutable_flags())[Mark] = 5;
    }
    EXPECT_EQ(DeviceMark(), 2) << "the player as the frame left it";

    Run(SetExperimentOverridesCommand::Create({}));
    EXPECT_EQ(SavePayload::EncodedOnThisThread(), encoded + 1);
    EXPECT_EQ(DeviceMark(), 5);
}

// Saves are written one at a time, in order: one that must be on the device at once waits for the write under way,
// and a quit does too, so the older never lands over the newer.
TEST_F(SaveTest, ASaveNeededAtOnceOrAQuitWaitsForTheWriteUnderWayAndKeepsTheNewest) {
    const struct {
        const char* Name;
        bool ChangesAfterTheSave;
        std::function<void()> SaveAtOnce;
    } cases[] = {
        {"urgent", true, [] { Run(SetExperimentOverridesCommand::Create({})); }},
        {"quit", true, [] { Simulation().Suspend(); }},
        {"quit with nothing new", false, [] { Simulation().Suspend(); }},
    };
    int mark = 0;
    for (const auto& [name, changesAfterTheSave, saveAtOnce] : cases) {
        SCOPED_TRACE(name);
        SetMark(++mark);
        PassTime(10s);
        TakeTheWritesOutcome();
        ASSERT_EQ(DeviceMark(), mark);
        PassTime(10s);
        {
            const ScopeGuard held = SaveFiles::HoldBackgroundWrites();
            SetMark(++mark);
            if (changesAfterTheSave) {
                SetMark(++mark);
            }
            saveAtOnce();
            EXPECT_EQ(FileMark(), mark);
        }
        test::RunFor(1s);
        EXPECT_EQ(DeviceMark(), mark);
        if (changesAfterTheSave) {
            EXPECT_EQ(CloudMark(), mark);
        }
    }
}

TEST_F(SaveTest, ASaveThatAQuitWaitedForKeepsTheCloudsTurn) {
    PassTime(301s);
    const ScopeGuard held = SaveFiles::HoldBackgroundWrites();
    SetMark(1);
    Simulation().Suspend();
    EXPECT_EQ(CloudMark(), 1);
}

// The process destroys what a write uses as it exits, and a test's process exits right after its last test, so a
// simulation that goes waits for the write that it began.
TEST_F(SaveTest, ASimulationThatGoesWithAWriteUnderWayLetsItEndFirst) {
    SetMark(1);
    PassTime(10s);
    const ScopeGuard held = SaveFiles::HoldBackgroundWrites();
    SetMark(2);
    ASSERT_TRUE(PendingIo::Any());
    ASSERT_EQ(FileMark(), 1);

    ServiceLocator::SimulationManager = nullptr;
    Engine::Reset(); // the simulation's tasks hold it until they go
    EXPECT_FALSE(PendingIo::Any()) << "the write runs on past the simulation";
    EXPECT_EQ(FileMark(), 2);
}

TEST_F(SaveTest, AForcedSaveWaitsUntilThereIsSomethingThatMayBeSaved) {
    SetMark(1);
    Simulation().ForceSave();
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(1, 1));

    Simulation().SetPersistenceEnabled(false);
    SetMark(2);
    Simulation().Suspend();
    EXPECT_EQ(DeviceMark(), 1);

    Simulation().SetPersistenceEnabled(true);
    SetMark(3);
    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(3, 3));
}

TEST_F(SaveTest, AFailedCloudSaveIsTriedAgainWithTheNextDeviceSave) {
    _cloud->SessionCheck = CompletedTask(false);
    PassTime(481s);
    SetMark(1);
    TakeTheWritesOutcome();
    EXPECT_TRUE(TookError("Session became invalid. Preventing save back"));

    _cloud->SessionCheck = CompletedTask(true);
    _cloud->Reachable = false;
    PassTime(11s);
    SetMark(2);
    TakeTheWritesOutcome();
    EXPECT_EQ(CloudMark(), 0);

    _cloud->Reachable = true;
    PassTime(11s);
    SetMark(3);
    TakeTheWritesOutcome();
    EXPECT_EQ(CloudMark(), 3);
}

// Two uploads at once could reach the store in either order, and leave the older standing: a save that comes while
// one is under way goes after it, and takes the newest copy with it.
TEST_F(SaveTest, UploadsGoOneAtATimeAndTheNewestLast) {
    const Promise<bool> session;
    _cloud->SessionCheck = session.GetTask();
    const std::size_t uploads = _cloud->SavedBlobs.size();
    PassTime(481s);
    SetMark(1);
    TakeTheWritesOutcome();
    PassTime(11s);
    SetMark(2);
    TakeTheWritesOutcome();
    SetMark(3);
    Simulation().ForceSave();
    EXPECT_EQ(DeviceMark(), 3);
    EXPECT_EQ(_cloud->SavedBlobs.size(), uploads) << "all wait for the one under way";

    session.SetResult(true);
    _cloud->SessionCheck = CompletedTask(true);
    test::RunFrames();
    EXPECT_EQ(CloudMark(), 3);
    EXPECT_EQ(_cloud->SavedBlobs.size(), uploads + 2) << "the one under way and one after it";

    const Promise<bool> unanswered;
    _cloud->SessionCheck = unanswered.GetTask();
    PassTime(481s);
    SetMark(4);
    TakeTheWritesOutcome();
    unanswered.SetResult(false);
    EXPECT_TRUE(TookError("Session became invalid. Preventing save back"));
    _cloud->SessionCheck = CompletedTask(true);
    PassTime(11s);
    SetMark(5);
    TakeTheWritesOutcome();
    EXPECT_EQ(CloudMark(), 5);
}

// Another device may have taken the save over: without the chat socket that would tell it at once, the device asks a
// few seconds after it last asked, wherever the player stands, an idle lobby too, so that it hears of it within
// seconds; with it, only every two minutes. One question waits for its answer at a time, and an upload, which asks
// first itself, puts the next question off.
TEST_F(SaveTest, ADeviceAsksWhetherTheSaveIsStillItsOwnEveryFiveSecondsUnlessItWouldBeTold) {
    const Promise<bool> answer;
    _cloud->SessionCheck = answer.GetTask();
    _cloud->Attempts = 0;
    test::RunFor(5.5s);
    EXPECT_EQ(_cloud->Attempts, 1) << "with nothing done";
    test::RunFor(10s);
    EXPECT_EQ(_cloud->Attempts, 1) << "while the question waits for its answer";

    answer.SetResult(true);
    _cloud->SessionCheck = CompletedTask(true);
    test::RunFor(5s);
    EXPECT_EQ(_cloud->Attempts, 2);
    SetMark(1);
    Simulation().ForceSave();
    EXPECT_EQ(_cloud->Attempts, 3) << "the upload's own";
    EXPECT_EQ(CloudMark(), 1);
    test::RunFor(4s);
    EXPECT_EQ(_cloud->Attempts, 3);
    test::RunFor(2s);
    EXPECT_EQ(_cloud->Attempts, 4);

    _cloud->Hears = true;
    test::RunFor(114s);
    EXPECT_EQ(_cloud->Attempts, 4);
    test::RunFor(6s);
    EXPECT_EQ(_cloud->Attempts, 5);
    test::RunFor(60s);
    _cloud->Hears = false;
    test::RunFor(5s);
    EXPECT_EQ(_cloud->Attempts, 6) << "at once when the socket is lost";

    Simulation().Stop();
    test::RunFor(60s);
    EXPECT_EQ(_cloud->Attempts, 6) << "a stopped game has heard";
}

// A game that stops, as one whose save another device took over does, saves nothing more to either copy: what it
// would write goes on from a copy that the other device has replaced.
TEST_F(SaveTest, AStoppedGameSavesNothingMore) {
    PassTime(295s);
    SetMark(1);
    TakeTheWritesOutcome();
    PassTime(6s);
    SetMark(2);
    ASSERT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(1, 1));
    const std::size_t uploads = _cloud->SavedBlobs.size();
    Simulation().Stop();

    const Task<game::PlayerCommandResult> after = Enqueue(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 3}));
    Simulation().ForceSave();
    Simulation().Suspend();
    test::RunFor(400s);
    EXPECT_THROW(after.ThrowIfFailed(), FlowEndedError);
    EXPECT_EQ(Record().flags().at(Mark), 2) << "not taken";
    EXPECT_EQ(DeviceMark(), 1);
    EXPECT_EQ(_cloud->SavedBlobs.size(), uploads);
}

TEST_F(SaveTest, AWriteThatBreaksOffLeavesTheOldSaveAndPanics) {
    SetMark(1);
    const auto size = GameFile::FileLength(SaveFiles::PlayerFile(PlayerId));
    for (const rlim_t written : {rlim_t{0}, rlim_t{1}, size / 2, size - 1}) {
        PassTime(11s);
        ScopeGuard limit = LimitFileSize(written);
        SetMark(2);
        TakeTheWritesOutcome();
        limit.Release();

        EXPECT_TRUE(Simulation().IsPanicked());
        EXPECT_TRUE(TookError("Caught error saving blob to disk"));
        _cloud->Stored.reset();
        Restart();
        EXPECT_EQ(Player().GetFlag(Mark), 1) << written;
    }
}

// A manager that goes on after the game has stopped, such as one whose request came back after a full disk, ends
// there: no error of its own is reported on top of the one that stopped the game.
TEST_F(SaveTest, ACommandHandedToAStoppedGameEndsItsFlowWithoutAnError) {
    Simulation().Stop();
    const Task<game::PlayerCommandResult> refused = Enqueue(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 1}));
    WrapErrors(refused);
    test::RunFrames();
    EXPECT_THROW(refused.ThrowIfFailed(), FlowEndedError);
    EXPECT_FALSE(TookError("Uncaught"));
    EXPECT_EQ(Player().GetFlag(Mark), 0);
}

TEST_F(SaveTest, ResetReplacesBothCopiesWithANewPlayer) {
    SetMark(1);
    Simulation().ForceSave();

    EXPECT_TRUE(Simulation().Reset().Result());

    EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(0, 0));
}

class LoadTest : public SaveTest {
protected:
    static constexpr int Device = 1;
    static constexpr int Cloud = 2;
    static constexpr int NewPlayer = 0;

    static game::SaveState Copy(int mark, int minute, std::string version = "1.4.012", std::int64_t id = PlayerId,
                                std::int32_t saveVersion = 0) {
        game::Player player;
        player.set_id(id);
        player.set_save_version(saveVersion);
        (*player.mutable_flags())[Mark] = mark;
        game::SaveState state;
        state.set_application_version(std::move(version));
        *state.mutable_last_modified() = ToTimestamp(DateTime::Utc(2026, 3, 1, 0, minute));
        state.set_pay_load(Payload().Encode(player));
        return state;
    }

    static game::SaveState WithPayload(game::SaveState state, std::string payload) {
        state.set_pay_load(std::move(payload));
        return state;
    }

    static game::SaveState WithoutTime(game::SaveState state) {
        state.clear_last_modified();
        return state;
    }

    /// As written by the run of the game named.
    static game::SaveState By(std::string run, game::SaveState state) {
        state.set_written_by(std::move(run));
        return state;
    }

    /// With no previous version of the device's save beside it, unless one is given; none at all for a missing file.
    SimulationInitializationResult Load(const std::optional<std::string>& deviceFile,
                                        std::optional<game::SaveState> cloud,
                                        const std::optional<game::SaveState>& previous = std::nullopt) {
        std::filesystem::remove(SaveFiles::PlayerFile(PlayerId));
        std::filesystem::remove(SaveFiles::PreviousFile(PlayerId));
        if (deviceFile) {
            GameFile::WriteAllBytes(SaveFiles::PlayerFile(PlayerId), *deviceFile);
        }
        if (previous) {
            GameFile::WriteAllBytes(SaveFiles::PreviousFile(PlayerId), previous->SerializeAsString());
        }
        _cloud->Stored = std::move(cloud);
        _manager = std::make_shared<LocalSimulationManager>();
        return _manager->Init(PlayerId, "1.4.012", _cloud).Result();
    }

    SimulationInitializationResult Load(const game::SaveState& device, std::optional<game::SaveState> cloud) {
        return Load(std::optional(device.SerializeAsString()), std::move(cloud));
    }

    /// The mark of the player that was loaded, which both copies must hold from then on.
    int Loaded(const SimulationInitializationResult& result) {
        EXPECT_TRUE(result.Successful);
        const int mark = result.PlayerState ? result.PlayerState->GetFlag(Mark) : -1;
        EXPECT_EQ(result.DidCreateNewPlayer, mark == NewPlayer);
        EXPECT_EQ(std::pair(DeviceMark(), CloudMark()), std::pair(mark, mark));
        return mark;
    }

    static std::filesystem::path Aside(int number) {
        return fmt::format("{}.unreadable-{}", SaveFiles::PlayerFile(PlayerId).string(), number);
    }

    std::shared_ptr<LocalSimulationManager> _manager;
};

TEST_F(LoadTest, TheDeviceCopyCountsWhenItIsTheOnlyOneOrStrictlyNewer) {
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), Copy(Cloud, 1))), Device);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), Copy(Cloud, 1, "9.0.000"))), Device);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), std::nullopt)), Device);
    EXPECT_EQ(Loaded(Load(WithoutTime(Copy(Device, 2)), std::nullopt)), Device);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), Copy(Cloud, 2))), Cloud);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), Copy(Cloud, 3))), Cloud);
    // Two starts within one tick of the clock, as two kills in a row at start-up make them: the later version.
    EXPECT_EQ(Loaded(Load(Copy(Device, 2, "1.4.012", PlayerId, 5), Copy(Cloud, 2, "1.4.012", PlayerId, 4))), Device);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2, "1.4.012", PlayerId, 4), Copy(Cloud, 2, "1.4.012", PlayerId, 5))), Cloud);
    EXPECT_EQ(Loaded(Load(By("a", Copy(Device, 2, "1.4.012", PlayerId, 5)), By("b", Copy(Cloud, 2)))), Cloud);
    EXPECT_EQ(Loaded(Load(std::nullopt, Copy(Cloud, 1))), Cloud);
    EXPECT_FALSE(std::filesystem::exists(Aside(1)));
}

// A device's copy goes on from the cloud's only when the same run of the game wrote both: one that a device wrote
// after another device took the save over and saved its own, before the first heard of it, is not ahead of the
// cloud's however new it is. Copies of versions that named no run are weighed by their times.
TEST_F(LoadTest, TheDeviceCopyIsAheadOnlyOnTheLineThatTheCloudHolds) {
    EXPECT_EQ(Loaded(Load(By("a", Copy(Device, 2)), By("a", Copy(Cloud, 1)))), Device);
    EXPECT_EQ(Loaded(Load(By("a", Copy(Device, 2)), By("b", Copy(Cloud, 1)))), Cloud);
    EXPECT_EQ(Loaded(Load(By("a", Copy(Device, 1)), By("b", Copy(Cloud, 2)))), Cloud);
    EXPECT_EQ(Loaded(Load(Copy(Device, 2), By("b", Copy(Cloud, 1)))), Device);
    EXPECT_EQ(Loaded(Load(By("a", Copy(Device, 2)), Copy(Cloud, 1))), Device);

    // From the start on, this run's copies are the line, on both sides.
    const std::string run = _cloud->Stored->written_by();
    EXPECT_FALSE(run.empty());
    EXPECT_NE(run, "a");
    WrapErrors(_manager->EnqueueCommand(SetFlagCommand::Create({.FlagName = Mark, .FlagValue = 7})));
    test::RunFrames();
    EXPECT_EQ(SaveFiles::Read(PlayerId)->written_by(), run);
}

// The start takes the save from whichever device held it, and the other may go on for a few seconds before it hears:
// the start is over only once the cloud holds what it goes on from. One that cannot store it fails, and leaves the
// copies as they were weighed, so that the next start makes the same choice.
TEST_F(LoadTest, AStartEndsOnceTheCloudHoldsItsChoiceAndFailsWhenItCannot) {
    const Promise<bool> session;
    _cloud->SessionCheck = session.GetTask();
    GameFile::WriteAllBytes(SaveFiles::PlayerFile(PlayerId), By("a", Copy(Device, 2)).SerializeAsString());
    _cloud->Stored = By("a", Copy(Cloud, 1));
    _manager = std::make_shared<LocalSimulationManager>();
    const Task<SimulationInitializationResult> start = _manager->Init(PlayerId, "1.4.012", _cloud);
    test::RunFor(1s);
    EXPECT_FALSE(start.IsCompleted()) << "play waits for the cloud";
    session.SetResult(false);
    EXPECT_EQ(start.Result().ErrorMessage, "Failed to store player data");
    EXPECT_TRUE(TookError("Session became invalid. Preventing save back"));
    EXPECT_EQ(CloudMark(), Cloud);

    _cloud->SessionCheck = CompletedTask(true);
    const std::optional<game::SaveState> cloud = _cloud->Stored;
    EXPECT_EQ(Loaded(Load(GameFile::ReadAllBytes(SaveFiles::PlayerFile(PlayerId)), cloud)), Device);
}

TEST_F(LoadTest, WithoutAnyCopyANewPlayerIsMade) {
    std::filesystem::remove(SaveFiles::DataPath() / "active_player.txt");

    const SimulationInitializationResult result = Load(std::nullopt, std::nullopt);
    EXPECT_EQ(Loaded(result), NewPlayer);
    EXPECT_EQ(result.Recovered, SaveRecovery::None) << "a new install is told nothing";

    EXPECT_EQ(SaveFiles::DataPath().filename(), "SaveData-11");
    EXPECT_EQ(GameFile::ReadAllText(SaveFiles::DataPath() / "active_player.txt"), std::to_string(PlayerId));
    EXPECT_EQ(SaveFiles::Read(PlayerId)->application_version(), "1.4.012");
}

// The device that made the player noted so once it had saved them: with neither copy left, the player is told, as
// for a save that cannot be read, and starts afresh, into no archive of the day.
TEST_F(LoadTest, APlayerWhoseCopiesAreBothGoneIsToldWhereTheDeviceMadeThem) {
    const int archives = _cloud->Archives;
    const SimulationInitializationResult result = Load(std::nullopt, std::nullopt);
    EXPECT_EQ(Loaded(result), NewPlayer);
    EXPECT_EQ(result.Recovered, SaveRecovery::Nothing);
    EXPECT_TRUE(TookError("Neither the device nor the cloud held a save of the player that this device made"));
    EXPECT_EQ(_cloud->Archives, archives);

    SaveFiles::WritePointer(PlayerId + 1);
    EXPECT_EQ(Load(std::nullopt, std::nullopt).Recovered, SaveRecovery::None) << "another player's device";
}

TEST_F(LoadTest, ALoadedPlayerKeepsItsTextsAndTakesTheDevicesTimeZone) {
    Run(SetFlagCommand::Create({.FlagName = "größe 🐸", .FlagValue = 3}));
    UseTimeZone("Asia/Kolkata");

    Restart();

    EXPECT_EQ(Player().GetFlag("größe 🐸"), 3);
    EXPECT_EQ(Record().utc_offset_seconds(), 19'800);
}

TEST_F(LoadTest, AnUnusableDeviceCopyIsSetAsideAndNeverOverwritten) {
    const CryptUtil cipher(Environment::Current->VideDoroSessionId());
    const std::pair<std::string, const char*> damaged[] = {
        {"\xFF\xFF\xFF", "parse local player data"},
        {WithPayload(Copy(Device, 2), "not enciphered").SerializeAsString(), "local data load"},
        {WithPayload(Copy(Device, 2), cipher.Encrypt(R"({"fromTheFuture": 1})")).SerializeAsString(), "fromTheFuture"},
        {WithoutTime(Copy(Device, 2)).SerializeAsString(), "Local save state had empty last modified version"},
    };
    int count = 0;
    for (const auto& [file, error] : damaged) {
        EXPECT_EQ(Loaded(Load(file, Copy(Cloud, 1))), Cloud);
        EXPECT_TRUE(TookError(error)) << error;
        EXPECT_EQ(GameFile::ReadAllBytes(Aside(++count)), file);
    }

    EXPECT_EQ(Loaded(Load(damaged[0].first, std::nullopt)), NewPlayer);
    EXPECT_EQ(GameFile::ReadAllBytes(Aside(++count)), damaged[0].first);
    EXPECT_TRUE(TookError("local"));
    EXPECT_TRUE(TookError("No save of the player could be read"));
}

/// Each way in which the device's newest save may be found, from its whole bytes; none for a missing file.
struct Damage {
    const char* Name;
    std::function<std::optional<std::string>(const std::string& whole)> Inflict;
};

std::vector<Damage> Damages(const std::string& olderVersion) {
    const auto cut = [](double share) {
        return [share](const std::string& whole) {
            return std::optional(whole.substr(0, static_cast<std::size_t>(static_cast<double>(whole.size()) * share)));
        };
    };
    return {
        {"missing", [](const std::string&) { return std::optional<std::string>(); }},
        {"cut at 10 %", cut(0.10)},
        {"cut at 50 %", cut(0.50)},
        {"cut at 99 %", cut(0.99)},
        {"empty", [](const std::string&) { return std::optional<std::string>(""); }},
        {"random bytes",
         [](const std::string& whole) {
             std::mt19937 random(11);
             std::string bytes(whole.size(), '\0');
             std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
             return std::optional(bytes);
         }},
        {"an older version", [olderVersion](const std::string&) { return std::optional(olderVersion); }},
    };
}

// The device keeps the version that each save replaced: a newest save that cannot be read goes back to it, or to the
// cloud's copy where that is newer, and the start says which and how old it is.
TEST_F(LoadTest, ADamagedSaveGoesBackToTheNewestWholeCopyAndSaysSo) {
    const game::SaveState newest = Copy(30, 30);
    const game::SaveState previous = Copy(20, 20);
    const struct {
        std::optional<game::SaveState> Cloud;
        int Expected;
        SaveRecovery Recovered;
    } clouds[] = {
        {std::nullopt, 20, SaveRecovery::PreviousDeviceSave},
        {Copy(10, 10), 20, SaveRecovery::PreviousDeviceSave},
        {Copy(25, 25), 25, SaveRecovery::CloudSave},
    };
    for (const Damage& damage : Damages(Copy(5, 5).SerializeAsString())) {
        for (const auto& cloud : clouds) {
            SCOPED_TRACE(fmt::format("{}, cloud {}", damage.Name, cloud.Cloud ? cloud.Expected : 0));
            const std::optional<std::string> file = damage.Inflict(newest.SerializeAsString());
            const SimulationInitializationResult result = Load(file, cloud.Cloud, previous);
            EXPECT_EQ(Loaded(result), cloud.Expected);
            EXPECT_EQ(result.Recovered, cloud.Recovered);
            EXPECT_EQ(result.RecoveredSaveTime, DateTime::Utc(2026, 3, 1, 0, cloud.Expected));
            if (file) {
                EXPECT_EQ(GameFile::ReadAllBytes(Aside(1)), *file) << "the damaged save is kept";
                std::filesystem::remove(Aside(1));
            }
            _sandbox.TakeErrors("");
        }
    }
}

// A cloud copy that cannot be read would fail every start: the player goes on from the newest whole copy that the
// device holds, is told so, and the cloud takes it in place of the damaged one.
TEST_F(LoadTest, ADamagedCloudCopyGoesBackToTheDevicesNewestWholeCopyAndSaysSo) {
    const game::SaveState damagedCloud = WithPayload(Copy(Cloud, 30), "damaged");
    const struct {
        std::optional<std::string> File;
        int Expected;
        SaveRecovery Recovered;
    } devices[] = {
        {Copy(Device, 20).SerializeAsString(), Device, SaveRecovery::DeviceSave},
        {WithPayload(Copy(Device, 25), "damaged").SerializeAsString(), 10, SaveRecovery::PreviousDeviceSave},
        {std::string("not a save"), 10, SaveRecovery::PreviousDeviceSave},
    };
    for (const auto& device : devices) {
        SCOPED_TRACE(device.Expected);
        const SimulationInitializationResult result = Load(device.File, damagedCloud, Copy(10, 10));
        EXPECT_EQ(Loaded(result), device.Expected);
        EXPECT_EQ(result.Recovered, device.Recovered);
        EXPECT_EQ(result.RecoveredSaveTime, DateTime::Utc(2026, 3, 1, 0, device.Expected == Device ? 20 : 10));
        EXPECT_TRUE(TookError("The cloud's save could not be read"));
        _sandbox.TakeErrors("");
        EXPECT_EQ(std::filesystem::exists(Aside(1)), device.Expected != Device) << "a damaged save is kept";
        std::filesystem::remove(Aside(1));
    }
}

// With no whole copy anywhere, the player starts afresh and is told so, and the new player is not archived over
// the day's archive of the real one.
TEST_F(LoadTest, ASaveWithNoWholeCopyAnywhereStartsAfreshAndSaysSo) {
    _cloud->Archives = 0;
    for (const std::optional<game::SaveState>& previous :
         {std::optional<game::SaveState>(), {WithPayload(Copy(20, 20), "damaged")}}) {
        const SimulationInitializationResult result = Load(std::optional<std::string>(""), std::nullopt, previous);
        EXPECT_EQ(Loaded(result), NewPlayer);
        EXPECT_EQ(result.Recovered, SaveRecovery::Nothing);
        EXPECT_EQ(_cloud->Archives, 0);
        EXPECT_TRUE(TookError("No save of the player could be read"));
        _sandbox.TakeErrors("");
        std::filesystem::remove(Aside(1));
    }
}

// A kill between any two steps of a device save leaves the newest whole save to the next start, and the previous
// version beside it; what the kill left half written is cleared.
TEST_F(LoadTest, AKillBetweenAnyTwoStepsOfADeviceSaveLeavesTheNewestWholeSave) {
    const std::string older = Copy(10, 10).SerializeAsString();
    const std::string before = Copy(20, 20).SerializeAsString();
    const std::string after = Copy(30, 30).SerializeAsString();
    const std::filesystem::path file = SaveFiles::PlayerFile(PlayerId);
    const std::filesystem::path previousFile = SaveFiles::PreviousFile(PlayerId);
    const std::filesystem::path partial = file.string() + ".partial";
    const std::filesystem::path previousPartial = previousFile.string() + ".partial";
    const struct {
        const char* Step;
        std::vector<std::pair<std::filesystem::path, std::string>> Files;
        int Expected;
    } kills[] = {
        {"the new save half written", {{file, before}, {previousFile, older}, {partial, after.substr(0, 30)}}, 20},
        {"the new save written", {{file, before}, {previousFile, older}, {partial, after}}, 20},
        {"the old save linked as the previous",
         {{file, before}, {previousFile, older}, {partial, after}, {previousPartial, before}},
         20},
        {"the previous replaced", {{file, before}, {previousFile, before}, {partial, after}}, 20},
        {"the new save moved into place", {{file, after}, {previousFile, before}}, 30},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.Step);
        for (const auto& [path, bytes] : kill.Files) {
            GameFile::WriteAllBytes(path, bytes);
        }
        _cloud->Stored = std::nullopt;
        _manager = std::make_shared<LocalSimulationManager>();
        EXPECT_EQ(Loaded(_manager->Init(PlayerId, "1.4.012", _cloud).Result()), kill.Expected);
        EXPECT_FALSE(std::filesystem::exists(partial));
        EXPECT_FALSE(std::filesystem::exists(previousPartial));
        EXPECT_EQ(MarkIn(SaveFiles::ReadPrevious(PlayerId)), kill.Expected)
            << "the start's own save keeps the one it loaded";
        _sandbox.TakeErrors("");
    }
}

TEST_F(LoadTest, EachSaveKeepsTheOneItReplaced) {
    SetMark(1);
    SetMark(2);
    Simulation().ForceSave();
    EXPECT_EQ(DeviceMark(), 2);
    EXPECT_EQ(MarkIn(SaveFiles::ReadPrevious(PlayerId)), 1);
    EXPECT_EQ(std::filesystem::hard_link_count(SaveFiles::PlayerFile(PlayerId)), 1) << "the two are not one file";
}

TEST_F(LoadTest, AFailedStartTouchesNeitherCopyEvenWhenSuspended) {
    const auto expectUntouched = [this](const game::SaveState& device) {
        _manager->Suspend();
        EXPECT_EQ(GameFile::ReadAllBytes(SaveFiles::PlayerFile(PlayerId)), device.SerializeAsString());
        EXPECT_EQ(_cloud->Attempts, 0);
        EXPECT_FALSE(_manager->IsPanicked());
    };
    _cloud->Attempts = 0;
    const game::SaveState device = Copy(Device, 2);

    const game::SaveState tooNew = WithPayload(device, "of a later version");
    const auto outdated = Load(tooNew, Copy(Cloud, 1, "1.5.000"));
    EXPECT_TRUE(outdated.UpgradeRequired && !outdated.Successful && !outdated.PlayerState);
    EXPECT_TRUE(TookError("local data load"));
    expectUntouched(tooNew);

    EXPECT_EQ(Load(device, Copy(Cloud, 3, "1.4.012", PlayerId + 1)).ErrorMessage, "Id Mismatch");
    EXPECT_TRUE(TookError("Id mismatch on disk"));
    expectUntouched(device);

    // A damaged cloud copy with no whole copy on the device to go on from.
    const game::SaveState damagedDevice = WithPayload(device, "damaged");
    EXPECT_THROW(Load(damagedDevice, WithPayload(Copy(Cloud, 3), "damaged")), CryptographicError);
    EXPECT_TRUE(TookError("The cloud's save could not be read"));
    _sandbox.TakeErrors("");
    expectUntouched(damagedDevice);

    EXPECT_THROW(Load(device, WithoutTime(Copy(Cloud, 3))), std::runtime_error);
    EXPECT_TRUE(TookError("Remote save state had empty last modified version"));
    expectUntouched(device);

    _cloud->Reachable = false;
    EXPECT_EQ(Load(device, std::nullopt).ErrorMessage, "Failed to fetch remote player data");
    EXPECT_TRUE(TookError("Failed to fetch remote data"));
    expectUntouched(device);
}

// The file system's error reaches the start-up, which tells it in the player's words, rather than a success that
// leaves a panicked pipeline behind.
TEST_F(LoadTest, APlayerThatCannotBeWrittenFailsTheStartWithTheFileSystemsError) {
    std::filesystem::remove(SaveFiles::DataPath() / "active_player.txt");
    for (const std::optional<game::SaveState>& cloud : {std::optional<game::SaveState>(), {Copy(Cloud, 1)}}) {
        ScopeGuard limit = LimitFileSize(0);
        EXPECT_THROW(Load(std::nullopt, cloud), std::system_error);
        limit.Release();
        EXPECT_EQ(_cloud->Stored.has_value(), cloud.has_value()) << "nothing was uploaded";
        EXPECT_TRUE(TookError("Caught error saving blob to disk"));
        _sandbox.TakeErrors("Failed to save back new player state");
    }
}

} // namespace
} // namespace glimmer
