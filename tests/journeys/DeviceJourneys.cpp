#include "support/game/JourneyTest.h"
#include "support/game/Spoken.h"

#include "base/GameConstants.h"
#include "base/GameTime.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/ResourceCommands.h"
#include "content/KnownETs.h"
#include "engine/core/Clock.h"
#include "services/account/UserAccountManager.h"
#include "services/storage/StorageManager.h"

#include <fmt/ranges.h>

#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

namespace glimmer::test {
namespace {

/// One account on two devices, which take the save from each other in turn while the other is open. A device shows a
/// deed as kept a second or two before the other starts; the one that holds the save hands over what it showed as
/// kept, says so once, and is killed a tenth of a second after its message; then the other starts. Every start must
/// show every deed that a device showed as kept while it held the save.
class TwoDevices : public JourneyTest, public testing::WithParamInterface<std::array<const char*, 2>> {
protected:
    static constexpr int CoinsADeedGrants = 100;

    TwoDevices() { KeepFeaturesOff(); }

    /// A deed that the device shows as kept, a second after its last save: some coins and a mark, which time brings to
    /// the device's save only nine seconds later.
    void Keep(const std::string& deed) {
        SaveASecondAgo();
        Run(GrantResourceCommand::Create(
            {.ResourceEtid = KnownETs::Coins, .Amount = CoinsADeedGrants, .Source = "test"}));
        Run(SetFlagCommand::Create({.FlagName = deed, .FlagValue = 1}));
        _kept.push_back(deed);
    }

    /// The other device starts while this one is open, a moment after the last deed here, and its start takes the
    /// storage session first of all, as that device.
    void TheOtherStarts(const char* device, Seconds after) {
        RunFor(after);
        const auto other = std::make_shared<StorageManager>();
        ServiceSession session = ServiceLocator::UserAccountManager->Session();
        session.DeviceId = DeviceIdOf(device);
        const double asked = Clock::Realtime();
        ASSERT_TRUE(Await(other->Init(session, /*useStorageSession=*/true)));
        _secondsToTakeOver.push_back(Clock::Realtime() - asked);
        ASSERT_TRUE(IsShowing("sessionPanicPopup")) << "told before the other device goes on";
        EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);
        Jump(100ms);
        Kill();
        SwitchTo(device);
    }

    void ExpectOneLineOfProgress() {
        for (const std::string& deed : _kept) {
            EXPECT_EQ(Player().GetFlag(deed), 1) << deed;
        }
        EXPECT_EQ(Player().GetCoins(GameTime::Now()), _coins + CoinsADeedGrants * static_cast<int>(_kept.size()));
    }

    /// The id that the device's own start sends, which a device keeps in its folder.
    std::string DeviceIdOf(std::string_view device) const {
        const std::filesystem::path file = FolderOf(device) / "device_id.txt";
        std::string id;
        std::ifstream(file) >> id;
        if (id.empty()) {
            id = device == "phone" ? "3f6c1a2e-5b7d-4e8f-9a1b-2c3d4e5f6a71" : "3f6c1a2e-5b7d-4e8f-9a1b-2c3d4e5f6a72";
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << id;
        }
        std::erase(id, '-');
        return id;
    }

    int _coins = 0;
    std::vector<double> _secondsToTakeOver;

private:
    std::vector<std::string> _kept;
};

TEST_P(TwoDevices, KeepWhatEachShowedAsKeptThroughEachTakeoverAndAKillAfterEachMessage) {
    const auto [first, second] = GetParam();
    UseDevice(first);
    Start();
    ShareAccountWith(second);
    _coins = Player().GetCoins(GameTime::Now());

    Keep("the first plays");
    TheOtherStarts(second, 1s); // signs in
    ExpectOneLineOfProgress();
    Keep("the second plays");
    TheOtherStarts(first, 1.5s); // restarts
    ExpectOneLineOfProgress();
    Keep("the first plays again");
    TheOtherStarts(second, 2s); // restarts
    ExpectOneLineOfProgress();

    for (const double seconds : _secondsToTakeOver) {
        EXPECT_LE(seconds, 10);
    }
    RecordProperty("SecondsToTakeOver", fmt::format("{:.2f}", fmt::join(_secondsToTakeOver, " ")));
    fmt::print("Seconds from each start to its takeover: {:.2f}\n", fmt::join(_secondsToTakeOver, ", "));
}

INSTANTIATE_TEST_SUITE_P(, TwoDevices, testing::Values(std::array{"phone", "tablet"}, std::array{"tablet", "phone"}),
                         [](const testing::TestParamInfo<std::array<const char*, 2>>& info) {
                             return fmt::format("From{}",
                                                info.param[0] == std::string_view("phone") ? "Phone" : "Tablet");
                         });

/// The game in a process of its own on the named device's folder, on the real clock, against this test's backend: the
/// player's other device. Its output goes to a file beside the folder.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& folder, const std::string& backendUrl) : _log(folder.string() + ".log") {
        const std::string program = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "glimmerhop");
        const std::string dataDir = folder.string();
        const char* arguments[] = {program.c_str(), "--data-dir",       dataDir.c_str(),
                                   "--backend",     backendUrl.c_str(), nullptr};
        std::vector<std::string> environment{"QT_QPA_PLATFORM=offscreen", "QT_QUICK_BACKEND=software"};
        for (char** variable = environ; *variable; ++variable) {
            if (!std::string_view(*variable).starts_with("QT_")) {
                environment.emplace_back(*variable);
            }
        }
        std::vector<char*> pointers;
        for (std::string& variable : environment) {
            pointers.push_back(variable.data());
        }
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, _log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        const int spawned =
            posix_spawn(&_pid, program.c_str(), &actions, nullptr, const_cast<char**>(arguments), pointers.data());
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            throw std::runtime_error("The game could not be started");
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { Kill(); }

    static bool IsBuilt() {
        return std::filesystem::exists(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "glimmerhop");
    }

    bool Logged(std::string_view text) const {
        std::ifstream log(_log);
        for (std::string line; std::getline(log, line);) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    void Kill() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
            _pid = -1;
        }
    }

private:
    std::string _log;
    pid_t _pid = -1;
};

/// Runs this game's frames while waiting in real time for what the other process does.
bool RunBesideUntil(const std::function<bool()>& condition, std::chrono::seconds realLimit) {
    const auto deadline = std::chrono::steady_clock::now() + realLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        (void)PumpUntil(condition, 0.02s);
        RunFrames();
    }
    return true;
}

// The phone plays in this process and the tablet starts in another one, a second or two after the phone's deed, which
// time has brought to neither the phone's save nor the cloud's: the phone hands it over and says so, and the tablet's
// own start, and its save, go on from it.
TEST_F(TwoDevices, InTwoProcessesKeepWhatThePhoneShowedAsKeptASecondBeforeTheTabletStarted) {
    if (!GameProcess::IsBuilt()) {
        GTEST_SKIP() << "the game is built beside the tests in the plain build only";
    }
    UseDevice("phone");
    Start();
    ShareAccountWith("tablet");
    _coins = Player().GetCoins(GameTime::Now());
    for (const Seconds before : {1s, 2s}) {
        SCOPED_TRACE(before.count());
        Keep(fmt::format("kept {}s before", before.count()));
        RunFor(before);
        GameProcess tablet(FolderOf("tablet"), Backend().Url());
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(RunBesideUntil([] { return IsShowing("sessionPanicPopup"); }, 60s)) << "the phone is told";
        _secondsToTakeOver.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        EXPECT_EQ(_sandbox.TakeErrors("Storage session became invalid"), 1);
        ASSERT_TRUE(RunBesideUntil([&] { return tablet.Logged("Load sequence completed - successful? True"); }, 60s));
        EXPECT_TRUE(tablet.Logged("The save was handed over after"));
        tablet.Kill();

        SwitchTo("tablet");
        ExpectOneLineOfProgress();
        SwitchTo("phone");
        ExpectOneLineOfProgress();
    }
    fmt::print("Seconds from the tablet's launch to the phone's message: {:.2f}\n",
               fmt::join(_secondsToTakeOver, ", "));
}

class Takeover : public JourneyTest {
protected:
    Takeover() { KeepFeaturesOff(); }

    static std::string Said(const char* text) {
        return Loc::alize(text, {{"gameName", GameConstants::AppDisplayName}});
    }
};

class TakeoverLanguageJourney : public InEachLanguage<Takeover> {};

// "Playing elsewhere?" says that what the player did here went along where the device handed it over, and that the
// last minutes here were not kept where another start took the save without it, as one does from a device it cannot
// reach.
TEST_P(TakeoverLanguageJourney, PlayingElsewhereSaysWhetherWhatWasDoneHereWentAlong) {
    Start();
    ServiceSession other = ServiceLocator::UserAccountManager->Session();
    other.DeviceId = "another device";
    Run(SetFlagCommand::Create({.FlagName = "handed over", .FlagValue = 1}));
    ASSERT_TRUE(Await(std::make_shared<StorageManager>()->Init(other, /*useStorageSession=*/true)));
    EXPECT_THAT(VisibleText(WaitFor("sessionPanicPopup")), testing::HasSubstr(Said("second_session_body")));
    ExpectRoomy(WaitFor("sessionPanicPopup"), "playing-elsewhere");
    TapOn("sessionPanicPopup/actionButton");
    WaitUntilLoaded();
    EXPECT_EQ(Player().GetFlag("handed over"), 1);

    Run(SetFlagCommand::Create({.FlagName = "not kept", .FlagValue = 1}));
    ASSERT_TRUE(Await(std::make_shared<StorageManager>()->Init(ServiceLocator::UserAccountManager->Session(), true)));
    EXPECT_THAT(VisibleText(WaitFor("sessionPanicPopup")), testing::HasSubstr(Said("second_session_unsaved_body")));
    ExpectRoomy(WaitFor("sessionPanicPopup"), "playing-elsewhere-unsaved");
    TapOn("sessionPanicPopup/actionButton");
    WaitUntilLoaded();
    EXPECT_EQ(Player().GetFlag("not kept"), 0);
    _sandbox.TakeErrors("Storage session became invalid");
}

INSTANTIATE_TEST_SUITE_P(Languages, TakeoverLanguageJourney, testing::ValuesIn(GameLanguages), LanguageTestName);

/// What one device's line of progress costs its network in an hour: the bytes of the saves that the cloud takes, and
/// the requests to storage, with which the device keeps the cloud's copy and hears of a takeover.
class LineOfProgress : public JourneyTest {
protected:
    struct Cost {
        double Megabytes = 0;
        /// Of every kind, to every service: an idle lobby sends little else.
        std::uint64_t Requests = 0;
        int StorageRequests = 0;
    };

    LineOfProgress() {
        KeepFeaturesOff();
        Start();
        // The start's own upload and archive are the same in every hour.
        RunFor(10min);
    }

    /// An hour of the stepped clock, with a deed every few seconds or none.
    Cost AnHour(bool isPlaying) {
        _sandbox.ForgetEntries();
        const std::uint64_t requests = Backend().RequestsSeen();
        const int storageRequests = StorageRequests();
        for (int second = 0; second < 3600; second += DeedSeconds) {
            if (isPlaying) {
                Run(SetFlagCommand::Create({.FlagName = "played", .FlagValue = second}));
            }
            RunFor(Seconds(DeedSeconds));
        }
        return {UploadedMegabytes(), Backend().RequestsSeen() - requests, StorageRequests() - storageRequests};
    }

private:
    static constexpr int DeedSeconds = 4;

    int StorageRequests() { return Backend().RequestCount("/Storage?") + Backend().RequestCount("/Blobs"); }

    double UploadedMegabytes() const {
        std::int64_t bytes = 0;
        for (const LogEntry& entry : _sandbox.Entries()) {
            long long uploaded = 0;
            if (std::sscanf(entry.Message.c_str(), "Saved the player to the cloud, %lld bytes", &uploaded) == 1) {
                bytes += uploaded;
            }
        }
        return static_cast<double>(bytes) / 1e6;
    }
};

// Where every device save went to the cloud and a question whether the save was still the device's went every five
// seconds, an hour in the lobby cost 0.60 MB and 829 requests, and an hour with a deed every four seconds 3.58 MB and
// 1293. A device that hands over what it showed as kept needs neither, and hears of a takeover over its chat socket.
TEST_F(LineOfProgress, CostsAFractionOfWhatWholeSavesEveryFewSecondsCost) {
    const Cost idle = AnHour(/*isPlaying=*/false);
    const Cost playing = AnHour(/*isPlaying=*/true);
    fmt::print("An hour idle: {:.3f} MB uploaded, {} requests ({} to storage); an hour of play: {:.3f} MB, {} requests "
               "({} to storage)\n",
               idle.Megabytes, idle.Requests, idle.StorageRequests, playing.Megabytes, playing.Requests,
               playing.StorageRequests);
    RecordProperty("IdleMegabytes", fmt::format("{:.3f}", idle.Megabytes));
    RecordProperty("IdleRequests", std::to_string(idle.Requests));
    RecordProperty("PlayMegabytes", fmt::format("{:.3f}", playing.Megabytes));
    EXPECT_LE(idle.Megabytes, 0.2);
    EXPECT_LE(idle.Requests, 120U);
    EXPECT_LE(playing.Megabytes, 1.0);
}

} // namespace
} // namespace glimmer::test
