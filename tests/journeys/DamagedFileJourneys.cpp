#include "support/Labels.h"
#include "support/game/JourneyTest.h"

#include "base/PlayerPreferencesManager.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Window.h"
#include "platform/Device.h"
#include "services/account/StorageDrivers.h"
#include "services/account/UserAccountManager.h"
#include "simulation/SaveFiles.h"
#include "ui/account/CreateAccountScreenView.h"
#include "ui/dialogs/prompts/IdentityLostDialog.h"

#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

enum class Damage {
    Truncated,
    FlippedBytes,
    Emptied,
    AnotherFormat,
    AnotherEncoding,
    Unreadable,
    AFolderInItsPlace,
    Removed
};

constexpr std::array AllDamages{Damage::Truncated,         Damage::FlippedBytes,    Damage::Emptied,
                                Damage::AnotherFormat,     Damage::AnotherEncoding, Damage::Unreadable,
                                Damage::AFolderInItsPlace, Damage::Removed};

std::string_view Describe(Damage damage) {
    constexpr std::string_view Names[] = {
        "truncated",  "with flipped bytes",    "emptied", "of another format", "in another encoding",
        "unreadable", "a folder in its place", "removed"};
    return Names[static_cast<int>(damage)];
}

/// The bytes as an editor that saves in UTF-16 would write them back.
std::string InUtf16(const std::string& bytes) {
    std::string wide = "\xFF\xFE";
    for (const char byte : bytes) {
        wide += byte;
        wide += '\0';
    }
    return wide;
}

/// Root reads a file whatever its mode says: while this lives, the game's thread reads only what its owner may, as a
/// player's own account does.
class ReadingAsItsOwner {
public:
    ReadingAsItsOwner() { Override(false); }
    ~ReadingAsItsOwner() { Override(true); }
    ReadingAsItsOwner(const ReadingAsItsOwner&) = delete;
    ReadingAsItsOwner& operator=(const ReadingAsItsOwner&) = delete;

private:
    static void Override(bool overrides) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> data{};
        if (syscall(SYS_capget, &header, data.data()) != 0) {
            return;
        }
        constexpr std::uint32_t Overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
        data[0].effective =
            overrides ? data[0].effective | (data[0].permitted & Overrides) : data[0].effective & ~Overrides;
        syscall(SYS_capset, &header, data.data());
    }
};

/// Does to the file what a failing disk, a crash or a careless hand would.
void Inflict(Damage damage, const fs::path& file) {
    std::string bytes = GameFile::ReadAllBytes(file);
    switch (damage) {
    case Damage::Truncated:
        bytes.resize(bytes.size() / 2);
        break;
    case Damage::FlippedBytes:
        for (std::size_t i = 3; i < bytes.size(); i += 97) {
            bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        }
        break;
    case Damage::Emptied:
        bytes.clear();
        break;
    case Damage::AnotherFormat:
        bytes = R"([{"Version": 1, "Kind": "unknown"}])";
        break;
    case Damage::AnotherEncoding:
        bytes = InUtf16(bytes);
        break;
    case Damage::Unreadable:
        fs::permissions(file, fs::perms::none);
        return;
    case Damage::AFolderInItsPlace:
        fs::remove(file);
        fs::create_directories(file / "stray");
        return;
    case Damage::Removed:
        fs::remove(file);
        return;
    }
    GameFile::WriteAllBytes(file, bytes);
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

class DamagedFiles : public JourneyTest {
protected:
    DamagedFiles() { KeepFeaturesOff(); }

    /// A player with some progress, in German, whose game has written all of its files and quit.
    void PlayAndQuit(const std::function<void()>& first = [] {}) {
        Start();
        first();
        ServiceLocator::Preferences->SetLocale("de");
        Relaunch();
        _playerId = Player().Id();
        Run(SetFlagCommand::Create({.FlagName = "treasured", .FlagValue = 7}));
        Quit();
    }

    /// Starts, and tells whether the game plays on as the same player with their progress, so that a table of cases
    /// reports each one that does not.
    bool StartsWithProgress() {
        try {
            Launch();
            // Settings that began anew, and a save that went back to another copy, say so in the player's words.
            for (const std::string_view dialog : {"SettingsResetDialog", "SaveRecoveredDialog"}) {
                std::ignore = RunUntil([] {
                    return IsShowing("SettingsResetDialog") || IsShowing("SaveRecoveredDialog") ||
                           IsShowing("MainScene");
                });
                if (IsShowing(dialog)) {
                    _told += VisibleText(WaitFor(dialog));
                    TapOn(fmt::format("{}/okButton", dialog));
                }
            }
            WaitUntilLoaded();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            Kill();
            return false;
        }
        EXPECT_EQ(Player().Id(), _playerId);
        EXPECT_EQ(Player().GetFlag("treasured"), 7);
        return true;
    }

    /// Fails on an error line that says more than what was damaged.
    void ExpectOnlyTheDamageLogged() {
        for (const std::string& error : _sandbox.Errors()) {
            EXPECT_THAT(error, testing::Not(HasSubstr("Uncaught"))) << error;
        }
        _sandbox.TakeErrors("");
    }

    std::int64_t _playerId = 0;
    /// What the start said of settings that began anew and of a save that it took from another copy, if it did.
    std::string _told;
};

TEST_F(DamagedFiles, EveryDamagedFileOfTheGameIsRebuiltOrFetchedAgainAndTheProgressStays) {
    PlayAndQuit();
    const fs::path device = Paths::DataFolder();
    const fs::path pristine = _sandbox.Folder() / "pristine";
    CopyFolder(device, pristine);
    const std::string save = SaveFiles::PlayerFile(_playerId).lexically_relative(device).string();
    for (const std::string& file :
         {std::string("__identity.bin"), std::string("__identity_copy.bin"), std::string("device_id.txt"),
          std::string("preferences.json"), save, std::string("GameData.zip"), std::string("GameDataVersion.txt"),
          std::string("ContentManifest.proto.bin"), std::string("LocData-de.bin"),
          std::string("LocDataVersion-de.txt")}) {
        for (const Damage damage : AllDamages) {
            SCOPED_TRACE(fmt::format("{} {}", file, Describe(damage)));
            CopyFolder(pristine, device);
            Inflict(damage, device / file);
            _told.clear();
            {
                const ReadingAsItsOwner asAPlayer;
                if (StartsWithProgress()) {
                    Quit();
                }
            }
            // Only a save that could not be read and settings that began anew tell of it: every other file is
            // rebuilt, or taken back from its copy, as it was. Whether a save with flipped bytes can still be read
            // depends on where they fall; one that can is not taken, as the cloud's copy is as new.
            const bool wentBack =
                file == save && (damage != Damage::FlippedBytes || _told.find("Dein Fortschritt") != std::string::npos);
            const bool settingsBeganAnew = fs::exists(device / "preferences.json.unreadable-1");
            EXPECT_EQ(settingsBeganAnew, file == "preferences.json" && damage != Damage::Removed &&
                                             (damage != Damage::FlippedBytes || settingsBeganAnew));
            EXPECT_EQ(_told.empty(), !wentBack && !settingsBeganAnew) << _told;
            if (wentBack) {
                EXPECT_THAT(_told, HasSubstr("Dein Fortschritt ist zurück"));
            }
            if (settingsBeganAnew) {
                // In the device's language, as the player's choice went with the settings.
                EXPECT_THAT(_told, HasSubstr("Settings reset"));
            }
            ExpectOnlyTheDamageLogged();
        }
    }
}

// The services know the device by this id, and a start takes the save at once only from a device of another id that
// is gone: an id that can be neither read nor written is set aside and made anew once, not at every asking.
TEST_F(DamagedFiles, ADeviceIdThatCannotBeReadIsMadeAnewOnceAndKeptAcrossStarts) {
    PlayAndQuit();
    const fs::path file = Paths::DataFolder() / "device_id.txt";
    const std::string old = GameFile::ReadAllText(file);
    Inflict(Damage::Unreadable, file);
    const ReadingAsItsOwner asAPlayer;
    ASSERT_TRUE(StartsWithProgress());
    const std::string id = Device::Current().UniqueId();
    EXPECT_EQ(Device::Current().UniqueId(), id);
    Relaunch();
    EXPECT_EQ(Device::Current().UniqueId(), id);
    EXPECT_NE(GameFile::ReadAllText(file), old);
    ExpectOnlyTheDamageLogged();
}

TEST_F(DamagedFiles, AFileInPlaceOfTheSaveFolderIsSetAside) {
    PlayAndQuit();
    const fs::path folder = SaveFiles::DataPath();
    fs::remove_all(folder);
    GameFile::WriteAllText(folder, "not a folder");
    ASSERT_TRUE(StartsWithProgress());
    EXPECT_EQ(GameFile::ReadAllText(folder.string() + ".unreadable-1"), "not a folder");
    ExpectOnlyTheDamageLogged();
}

// A folder where the game writes its file before moving it into place is beyond what a start mends.
TEST_F(DamagedFiles, AFileThatCannotBeWrittenIsExplainedInThePlayersWordsAndARestartMendsIt) {
    PlayAndQuit();
    for (const fs::path& file : {Paths::DataFolder() / "GameData.zip", SaveFiles::PlayerFile(_playerId)}) {
        SCOPED_TRACE(file.filename().string());
        const fs::path obstacle = file.string() + ".partial";
        fs::remove(file);
        fs::create_directories(obstacle / "stray");
        Launch();
        const std::string popup = VisibleText(WaitFor("panicPopup"));
        RunFor(3s);
        EXPECT_THAT(popup, HasSubstr("Ärger mit den Dateien"));
        EXPECT_THAT(popup, testing::Not(HasSubstr(Paths::DataFolder().string())));
        EXPECT_TRUE(TookError("met a failure of the device's files"));
        ExpectOnlyTheDamageLogged();

        fs::remove_all(obstacle);
        TapOn("PanicPopup/actionButton");
        if (file == SaveFiles::PlayerFile(_playerId)) {
            // The save is gone beside its previous version: the start says that it went back to the cloud's copy.
            EXPECT_THAT(VisibleText(WaitFor("SaveRecoveredDialog")), HasSubstr("online"));
            TapOn("SaveRecoveredDialog/okButton");
        }
        WaitUntilLoaded();
        EXPECT_EQ(Player().GetFlag("treasured"), 7);
        Quit();
        ExpectOnlyTheDamageLogged();
    }
}

// A disk that fills or turns read-only while the game is played is told as such, naming no path, and nothing that
// goes on after the game has stopped reports an error of its own.
TEST_F(DamagedFiles, ADiskThatFailsDuringPlayIsExplainedInThePlayersWords) {
    PlayAndQuit();
    const ScopeGuard restore([] { GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal; });
    for (const auto& [behaviour, header] : {std::pair(GameFile::WriteBehaviour::OutOfDiskSpace, "disk_full_header"),
                                            std::pair(GameFile::WriteBehaviour::ReadOnly, "file_error_header")}) {
        SCOPED_TRACE(header);
        Start();
        GameFile::DefaultWriteBehaviour = behaviour;
        SaveASecondAgo();
        const std::string popup = VisibleText(WaitFor("panicPopup"));
        RunFor(3s);
        GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal;
        EXPECT_THAT(popup, HasSubstr(Loc::alize(LocalizationSheet::System, header)));
        EXPECT_THAT(popup, testing::Not(HasSubstr("Save failure")));
        EXPECT_THAT(popup, testing::Not(HasSubstr(Paths::DataFolder().string())));
        EXPECT_TRUE(TookError("Caught error saving blob to disk"));
        ExpectOnlyTheDamageLogged();
        Kill();
    }
}

TEST_F(DamagedFiles, AnIdentityBeyondRepairIsExplainedAndTheSignInFindsTheAccount) {
    PlayAndQuit([] {
        ASSERT_TRUE(Await(ServiceLocator::UserAccountManager->AttachEmail("lily@pond.example", "ribbit42")).Successful);
    });
    Inflict(Damage::Truncated, PersistentDataPathStorageDriver::IdentityFile());
    Inflict(Damage::FlippedBytes, PersistentDataPathStorageDriver::IdentityCopyFile());
    // The start goes on as a new player, whom the lessons of a newcomer await.
    PlayAsNewcomer();

    Launch();
    const std::string dialog = VisibleText(WaitFor("IdentityLostDialog"));
    EXPECT_THAT(dialog, HasSubstr(Loc::alize(LocalizationSheet::System, "identity_lost_body")));
    EXPECT_THAT(dialog, HasSubstr("Anmelden"));
    TapOn("IdentityLostDialog/signInButton");
    WaitUntilLoaded();
    SaveJourneyPicture("sign-in-after-a-lost-identity");
    EXPECT_NE(Player().Id(), _playerId);
    TapOn("signInEmailInputField");
    Window::SendText("lily@pond.example");
    TapOn("signInPasswordInputField");
    Window::SendText("ribbit42");
    TapOn("signInSubmitButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("MainScene"); }));
    WaitUntilLoaded();
    EXPECT_EQ(Player().Id(), _playerId);
    EXPECT_EQ(Player().GetFlag("treasured"), 7);
    EXPECT_TRUE(TookError("no copy of it could be read"));
    ExpectOnlyTheDamageLogged();
}

// The sign-in offered for a lost identity can be left for the lobby of the new player, whose lessons begin there.
TEST_F(DamagedFiles, TheSignInForALostIdentityLeadsBackToTheNewPlayersLobby) {
    PlayAndQuit();
    fs::remove(PersistentDataPathStorageDriver::IdentityFile());
    fs::remove(PersistentDataPathStorageDriver::IdentityCopyFile());
    PlayAsNewcomer();
    Launch();
    TapOn("IdentityLostDialog/signInButton");
    WaitUntilLoaded();
    WaitFor("signInEmailInputField");
    PressBack();
    WaitFor("LobbyScreenView");
    _sandbox.TakeErrors("Both identity files were missing beside a player's save");
    ExpectOnlyTheDamageLogged();
}

TEST_F(DamagedFiles, APlayerWhoseIdentityIsLostMayPlayOnAsANewOneAndKeepsTheOldSave) {
    PlayAndQuit();
    Inflict(Damage::Emptied, PersistentDataPathStorageDriver::IdentityFile());
    fs::remove(PersistentDataPathStorageDriver::IdentityCopyFile());
    // A start that fails before the new player is stored tells of the loss again at the next.
    InjectFault("/Identity", backend::Fault::Fail);
    Launch();
    WaitFor("panicPopup");
    _sandbox.TakeErrors("");
    ClearFaults();
    TapOn("PanicPopup/actionButton");
    TapOn("IdentityLostDialog/newPlayerButton");
    WaitUntilLoaded();
    EXPECT_NE(Player().Id(), _playerId);
    EXPECT_TRUE(fs::exists(SaveFiles::PlayerFile(_playerId)));
    ExpectOnlyTheDamageLogged();
}

// Both identity files gone beside the save is a key lost, not a new install: told once, the old save kept aside, and
// the sign-in offered.
TEST_F(DamagedFiles, BothIdentityFilesLostBesideASaveAreToldAndTheSaveIsKept) {
    PlayAndQuit();
    fs::remove(PersistentDataPathStorageDriver::IdentityFile());
    fs::remove(PersistentDataPathStorageDriver::IdentityCopyFile());

    Launch();
    const std::string dialog = VisibleText(WaitFor("IdentityLostDialog"));
    EXPECT_THAT(dialog, HasSubstr(Loc::alize(LocalizationSheet::System, "identity_lost_body")));
    EXPECT_THAT(dialog, HasSubstr("Anmelden"));
    TapOn("IdentityLostDialog/newPlayerButton");
    WaitUntilLoaded();
    EXPECT_NE(Player().Id(), _playerId);
    EXPECT_TRUE(fs::exists(SaveFiles::PlayerFile(_playerId)));
    EXPECT_TRUE(TookError("Both identity files were missing beside a player's save"));
    ExpectOnlyTheDamageLogged();

    Relaunch();
    EXPECT_FALSE(IsShowing("IdentityLostDialog"));
    EXPECT_TRUE(fs::exists(SaveFiles::PlayerFile(_playerId)));
}

} // namespace
} // namespace glimmer::test
