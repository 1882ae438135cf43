/*
 * Checks how a player's identity is written, found damaged, recovered and put away, mostly by
 * setting up files on disk and then loading through the driver. A save first writes a probe file,
 * moves it onto the identity file and then writes a copy; a load reads the file, falls back on the
 * copy and puts the file back from it. Several tests recreate the state between two of these steps
 * and compare the loaded text byte for byte with what was stored. The last tests cover the
 * keychain driver, which holds the same text, and the account record inside it.
 */
#include "common/GameFile.h"
#include "engine/core/Paths.h"
#include "engine/core/ScopeGuard.h"
#include "platform/SecureKeyStore.h"
#include "services/account/StorageDrivers.h"
#include "support/game/GameTest.h"
#include "support/game/Texts.h"

#include <algorithm>
#include <functional>
#include <random>

namespace glimmer::test {
namespace {

namespace fs = std::filesystem;
using FileDriver = PersistentDataPathStorageDriver;

// The exact bytes of a saved state, so a change in key order or number format fails these tests.
// The account id is above the 32-bit range, and the active game account is 4 although 9 is listed
// first.
constexpr std::string_view StoredText =
    R"({"KnownUserAccounts":[{"AccountId":5000000000,"sessionToken":"user","sessionTokenExpires":1800000000,)"
    R"("gameAccounts":[{"GameAccountId":9,"sessionToken":"nine","AppId":98},)"
    R"({"GameAccountId":4,"sessionToken":"four","AppId":98}],)"
    R"("credentials":[{"credentialId":1,"credentialKey":"key","verified":true,"credentialType":1}]}],)"
    R"("ActiveUserAccount":5000000000,"ActiveGameAccounts":{"98":4}})";

class IdentityStorage : public GameTest {
protected:
    static LocalUserAccountState State() { return LocalUserAccountState::Parse(ParseJson(StoredText)); }
    static std::string OnDisk() { return GameFile::ReadAllText(FileDriver::IdentityFile()); }

    std::shared_ptr<FileDriver> _driver = std::make_shared<FileDriver>();
};

TEST_F(IdentityStorage, TheFileKeepsItsFormatHoldsNoPasswordAndIsPrivate) {
    const LocalUserAccountState state = State();
    // The state is const, but its accounts are held by pointer, so this still changes the one that
    // is saved. The text on disk must come out equal to StoredText, which has no credentialValue.
    state.KnownUserAccounts.begin()->second->AccountCredentials.front().CredentialValue = "password";
    ASSERT_TRUE(Await(_driver->SaveUserAccount(state)));

    EXPECT_EQ(OnDisk(), StoredText);
    EXPECT_EQ(fs::status(FileDriver::IdentityFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The probe is moved onto the identity file by a successful save, so none may be left behind.
    EXPECT_FALSE(fs::exists(FileDriver::TestWriteIdentityFile()));
    EXPECT_EQ(Await(_driver->LoadUserAccount()).value().Serialize(), StoredText);
}

TEST_F(IdentityStorage, AFullDiskLeavesTheEarlierFile) {
    ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
    // The write behaviour is a global setting. The guard puts it back however the test ends, or
    // later tests would fail to write.
    const ScopeGuard restore([] { GameFile::DefaultWriteBehaviour = GameFile::WriteBehaviour::Normal; });
    for (const auto behaviour : {GameFile::WriteBehaviour::Empty, GameFile::WriteBehaviour::OutOfDiskSpace}) {
        GameFile::DefaultWriteBehaviour = behaviour;
        // Both ways of failing must reach the caller as an exception that IsHDFull recognises. The
        // state saved here is an empty one, so a partial overwrite would show in the next check.
        EXPECT_THAT([&] { Await(_driver->SaveUserAccount({})); },
                    testing::Throws<std::exception>(testing::Truly(ExceptionUtils::IsHDFull)));
        EXPECT_EQ(OnDisk(), StoredText);
    }
    EXPECT_TRUE(TookError("Failed to write enough bytes when saving a player's identity - 0"));
}

// With both files gone, what the data folder still holds tells a lost key from a new install or a chosen start over.
TEST_F(IdentityStorage, BothFilesGoneBesideAPlayersSaveIsALossUnlessTheStartOverWasChosen) {
    struct Case {
        std::string_view Name;
        std::vector<std::string_view> Files;
        bool Lost;
    };
    // A save counts when it is named by a number in a SaveData folder, whatever the folder's
    // version, and its .previous file counts too. A .tmp file, blobs.bytes and a numbered file in
    // another folder do not.
    const Case cases[] = {
        {"nothing", {}, false},
        {"a save", {"SaveData-7/123.bytes"}, true},
        {"only the save it replaced", {"SaveData-7/123.bytes.previous"}, true},
        {"a save of another version", {"SaveData-6/123.bytes"}, true},
        {"no player's save", {"SaveData-7/blobs.bytes", "SaveData-7/123.bytes.tmp", "Other/123.bytes"}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        for (const bool startOver : {false, true}) {
            // Saving first also clears the mark that the round before left by its start over.
            // Otherwise "a save" would follow the chosen start over of "nothing" and no longer be
            // told as a loss.
            ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
            for (const std::string_view file : test.Files) {
                fs::create_directories((Paths::DataFolder() / file).parent_path());
                GameFile::WriteAllBytes(Paths::DataFolder() / file, "save");
            }
            if (startOver) {
                // DeleteLocalState removes the files and remembers that this was wanted; the other
                // branch removes the same two files behind the driver's back. Only that difference
                // may change the outcome.
                EXPECT_TRUE(_driver->DeleteLocalState());
            } else {
                fs::remove(FileDriver::IdentityFile());
                fs::remove(FileDriver::IdentityCopyFile());
            }
            EXPECT_FALSE(Await(_driver->LoadUserAccount()));
            EXPECT_EQ(_driver->FoundDamagedState(), test.Lost && !startOver) << "start over: " << startOver;
            EXPECT_EQ(TookError("Both identity files were missing beside a player's save"), test.Lost && !startOver);
            // Neither the load nor the start over may touch the player's saves.
            for (const std::string_view file : test.Files) {
                EXPECT_TRUE(fs::exists(Paths::DataFolder() / file)) << file;
            }
            // Removes the whole folders, so the next round finds only the files that its own case
            // lists. Two files may share a folder; removing it again does nothing.
            for (const std::string_view file : test.Files) {
                fs::remove_all(Paths::DataFolder() / fs::path(file).parent_path());
            }
        }
    }
    // The new account's save clears the mark: a loss after it is told again.
    ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
    EXPECT_FALSE(fs::exists(FileDriver::StartOverFile()));
}

TEST_F(IdentityStorage, EveryDamagedFileIsKeptAside) {
    // Each text fails at a different depth: cut off, not an object, one of the two main keys
    // absent, an account that is a number, a game key that is not a number, and an id given as
    // text.
    const std::vector<std::string_view> damaged{
        StoredText.substr(0, 200),
        "[]",
        R"({"ActiveGameAccounts":{}})",
        R"({"KnownUserAccounts":[]})",
        R"({"KnownUserAccounts":[7],"ActiveGameAccounts":{}})",
        R"({"KnownUserAccounts":[],"ActiveGameAccounts":{"game":5}})",
        R"({"KnownUserAccounts":[],"ActiveGameAccounts":{"98":"5"}})",
    };
    for (const std::string_view text : damaged) {
        GameFile::WriteAllText(FileDriver::IdentityFile(), text);
        // With a copy in place the driver would recover the account, and the damage would not be
        // reported as a loss.
        fs::remove(FileDriver::IdentityCopyFile());
        EXPECT_FALSE(Await(_driver->LoadUserAccount())) << text;
        EXPECT_TRUE(_driver->FoundDamagedState());
        EXPECT_TRUE(TookError("Failed to parse identity file "));
        EXPECT_TRUE(TookError("no copy of it could be read"));
        // Until a save replaces it, every start finds it damaged again.
        EXPECT_FALSE(Await(_driver->LoadUserAccount()));
        _sandbox.TakeErrors("");
        ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
    }
    std::vector<std::string> kept;
    for (const fs::path& file : FileUtils::GatherFiles(Paths::DataFolder())) {
        // Each text was loaded twice but must be kept once, so a second start may not set the same
        // damage aside again. The comparison is ordered: the files must also be gathered in the
        // order in which they were kept.
        if (file.filename().string().starts_with("__identity.bin.unreadable-")) {
            kept.push_back(GameFile::ReadAllText(file));
        }
    }
    EXPECT_THAT(kept, testing::ElementsAreArray(damaged));
}

TEST_F(IdentityStorage, ADamagedFileIsTakenBackFromItsCopy) {
    ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
    EXPECT_EQ(GameFile::ReadAllText(FileDriver::IdentityCopyFile()), StoredText);
    EXPECT_EQ(fs::status(FileDriver::IdentityCopyFile()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // The first free number is 1 in each round only because the loop removes the file that was
    // kept aside.
    const fs::path damaged = FileDriver::IdentityFile().string() + ".unreadable-1";
    for (const auto& damage : std::vector<std::function<void()>>{
             [] { GameFile::WriteAllText(FileDriver::IdentityFile(), StoredText.substr(0, 90)); },
             [] { GameFile::WriteAllText(FileDriver::IdentityFile(), ""); },
             [] {
                 // The third kind of damage is a directory at the file's path, which cannot be
                 // read as a file at all. The old file must go first, since a directory cannot be
                 // made over it.
                 fs::remove(FileDriver::IdentityFile());
                 fs::create_directory(FileDriver::IdentityFile());
             }}) {
        damage();
        EXPECT_EQ(Await(_driver->LoadUserAccount()).value().Serialize(), StoredText);
        EXPECT_FALSE(_driver->FoundDamagedState());
        // A recovery does more than return the account: it also writes the file again, so the next
        // start does not need the copy.
        EXPECT_EQ(OnDisk(), StoredText);
        EXPECT_TRUE(fs::exists(damaged));
        // The thing set aside may be a directory, hence remove_all.
        fs::remove_all(damaged);
        _sandbox.TakeErrors("Failed to parse identity file ");
    }

    // Had the copy stayed, the next load would bring back the account that was just deleted.
    _driver->DeleteLocalState();
    EXPECT_FALSE(fs::exists(FileDriver::IdentityCopyFile()));
    EXPECT_FALSE(Await(_driver->LoadUserAccount())) << "a file missing with its copy is a new install";
    EXPECT_FALSE(_driver->FoundDamagedState());
}

/// Each way in which a file may be found, from the whole text of a newer state and that of an older one.
struct Damage {
    const char* Name;
    // No value means that the file is absent, while an empty string means a file of no bytes. The
    // driver must get through both.
    std::function<std::optional<std::string>(const std::string& whole, const std::string& older)> Inflict;
};

std::vector<Damage> Damages() {
    // The share is captured by value because the inner function runs after cut has returned. The
    // length is rounded down: a text of 401 bytes cut at one half keeps 200.
    const auto cut = [](double share) {
        return [share](const std::string& whole, const std::string&) {
            return std::optional(whole.substr(0, static_cast<std::size_t>(static_cast<double>(whole.size()) * share)));
        };
    };
    return {
        {"missing", [](const std::string&, const std::string&) { return std::optional<std::string>(); }},
        {"cut at 10 %", cut(0.10)},
        {"cut at 50 %", cut(0.50)},
        {"cut at 99 %", cut(0.99)},
        {"empty", [](const std::string&, const std::string&) { return std::optional<std::string>(""); }},
        {"random bytes",
         [](const std::string& whole, const std::string&) {
             // The fixed seed gives the same bytes in each run, so a failure can be repeated.
             std::mt19937 random(7);
             std::string bytes(whole.size(), '\0');
             std::ranges::generate(bytes, [&] { return static_cast<char>(random()); });
             return std::optional(bytes);
         }},
        {"an older version", [](const std::string&, const std::string& older) { return std::optional(older); }},
    };
}

void Put(const fs::path& file, const std::optional<std::string>& contents) {
    // Removing first serves both cases: without contents nothing may remain, and a file that is
    // not there is no error.
    fs::remove(file);
    if (contents) {
        GameFile::WriteAllText(file, *contents);
    }
}

// The file and its copy are never damaged together by the game, which writes one after the other: whichever it finds
// damaged, the other holds the account, and a start leaves both whole.
TEST_F(IdentityStorage, EitherFileDamagedTheOtherHoldsTheAccountAndBothAreWholeAgain) {
    // The two states differ in one value, the active game account, which is 9 in the older and 4
    // in the newer. That is enough to tell from the text which one was loaded.
    LocalUserAccountState older = State();
    older.ActiveGameAccounts[98] = 9;
    const std::string newer = State().Serialize();
    for (const Damage& damage : Damages()) {
        for (const bool isCopyDamaged : {false, true}) {
            SCOPED_TRACE(fmt::format("{} {}", isCopyDamaged ? "copy" : "file", damage.Name));
            const std::optional<std::string> damaged = damage.Inflict(newer, older.Serialize());
            // The other file gets the whole newer text. With the older version in the file, 9 is
            // expected although the copy says 4; with it in the copy, 4 is expected.
            Put(isCopyDamaged ? FileDriver::IdentityCopyFile() : FileDriver::IdentityFile(), damaged);
            Put(isCopyDamaged ? FileDriver::IdentityFile() : FileDriver::IdentityCopyFile(), newer);
            // An older version is whole, and the file wins over its copy: the game writes the file first.
            const std::string expected = damaged == older.Serialize() && !isCopyDamaged ? *damaged : newer;

            EXPECT_EQ(Await(_driver->LoadUserAccount()).value().Serialize(), expected);
            EXPECT_FALSE(_driver->FoundDamagedState());
            EXPECT_EQ(OnDisk(), expected);
            // The copy is compared only after this save, which must write it anew even where the
            // load had no need of it.
            ASSERT_TRUE(Await(_driver->SaveUserAccount(*Await(_driver->LoadUserAccount()))));
            EXPECT_EQ(GameFile::ReadAllText(FileDriver::IdentityCopyFile()), expected);
            _sandbox.TakeErrors("");
        }
    }
}

// A kill between any two steps of a save, or of a start that puts the file back from its copy, leaves the account.
TEST_F(IdentityStorage, AKillBetweenAnyTwoStepsOfAWriteLeavesTheAccount) {
    LocalUserAccountState older = State();
    older.ActiveGameAccounts[98] = 9;
    const std::string before = older.Serialize();
    const std::string after = State().Serialize();
    // Each row gives the three files as a kill would leave them, with no value for one that is
    // absent. The move of the probe is the turning point: before it the earlier state counts, even
    // when the probe is already complete, and after it the new one.
    const struct {
        const char* Step;
        std::optional<std::string> File, Copy, Probe;
        std::string Expected;
    } kills[] = {
        {"the probe half written", before, before, after.substr(0, 40), before},
        {"the probe written", before, before, after, before},
        {"the probe moved onto the file", after, before, std::nullopt, after},
        {"the copy written", after, after, std::nullopt, after},
        {"the damaged file set aside at a start", std::nullopt, before, std::nullopt, before},
    };
    for (const auto& kill : kills) {
        SCOPED_TRACE(kill.Step);
        // All three are set in each row, since the load and the row before may have changed any of
        // them.
        Put(FileDriver::IdentityFile(), kill.File);
        Put(FileDriver::IdentityCopyFile(), kill.Copy);
        Put(FileDriver::TestWriteIdentityFile(), kill.Probe);
        EXPECT_EQ(Await(_driver->LoadUserAccount()).value().Serialize(), kill.Expected);
        // In the last row the file was absent, so this also shows that the load wrote it back from
        // the copy.
        EXPECT_EQ(OnDisk(), kill.Expected);
        _sandbox.TakeErrors("");
    }
}

TEST_F(IdentityStorage, ADeveloperCanPutAnIdentityAwayAndBringItBack) {
    // Before the first backup there is no folder to list, and that is an exception, not an empty
    // list.
    EXPECT_THROW(FileDriver::GetAllTestIdentities(), fs::filesystem_error);
    ASSERT_TRUE(Await(_driver->SaveUserAccount(State())));
    FileDriver::BackupTestIdentityFile();
    // An empty state has no active account, so its backup is named with -1 and does not overwrite
    // the first one.
    ASSERT_TRUE(Await(_driver->SaveUserAccount({})));
    FileDriver::BackupTestIdentityFile();
    const fs::path older = FileDriver::TestIdentitiesFolder() / "__identity_-1.bin";
    // The backup with -1 was written last and would be the latest by time. Setting it back an hour
    // makes the first one the latest and keeps the result from depending on how finely the file
    // system tells times apart.
    fs::last_write_time(older, fs::last_write_time(older) - 1h);

    const fs::path latest = FileDriver::GetLastSavedTestIdentityFilePath().value();
    EXPECT_EQ(latest.filename(), "__identity_5000000000.bin");
    // The identity in use is the empty one by now, so finding StoredText afterwards proves that
    // the backup replaced it.
    FileDriver::RestoreTestIdentityFile(latest);
    EXPECT_EQ(OnDisk(), StoredText);
}

TEST_F(IdentityStorage, TheKeychainHoldsTheSameText) {
    const auto keychain = std::make_shared<KeychainStorageDriver>();
    ASSERT_TRUE(Await(keychain->SaveUserAccount(State())));
    EXPECT_EQ(Await(keychain->LoadUserAccount()).value().Serialize(), StoredText);
    keychain->DeleteLocalState();
    EXPECT_FALSE(Await(keychain->LoadUserAccount()));

    // Text that cannot be parsed makes this driver throw, whereas the file driver answers with no
    // account and sets its damage flag.
    SecureKeyStore::SetValue("__identity", "{");
    EXPECT_THROW(Await(keychain->LoadUserAccount()), std::invalid_argument);
    EXPECT_TRUE(TookError("Failed to parse identity file from keychain"));
}

using UserAccountRecord = GameTest;

TEST_F(UserAccountRecord, SkipsStrayElementsAndLetsALaterOneReplaceItsId) {
    // Of the five game elements the number 3 is skipped, and the second account with id 9 replaces
    // the first. Ids 2, 9 and 4 remain, which gives the size of three below.
    const auto account = UserAccount::Parse(ParseJson(R"({"credentials": [null], "gameAccounts": [
        {"GameAccountId": 2, "AppId": 7}, 3, {"GameAccountId": 9, "AppId": 98}, {"GameAccountId": 4, "AppId": 98},
        {"GameAccountId": 9, "AppId": 98, "sessionToken": "later"}]})"));
    EXPECT_TRUE(TookError("Incorrect game account format"));
    EXPECT_TRUE(TookError("Incorrect credential format"));
    EXPECT_EQ(account->GameAccounts.size(), 3);
    EXPECT_EQ(account->GetMostRecentAccountForGameId(98)->SessionToken, "later");
    // A game account refers to its owner weakly, so it can be followed back only while someone
    // still holds the account.
    EXPECT_EQ(account->FindGameAccount(4)->UserAccount.lock(), account);
    EXPECT_FALSE(account->GetMostRecentAccountForGameId(1));
}

TEST_F(UserAccountRecord, ExpiresByUtcWhateverTheDevicesZone) {
    // Tokyo is nine hours ahead of UTC. Were the expiry taken for local time, 12:01 would mean
    // 03:01 UTC and the last check would find the token expired.
    UseTimeZone("Asia/Tokyo");
    const auto expired = [](Json expiry) {
        // Parses, writes and parses again, so the moment must also survive the written form. An
        // expiry of null counts as expired.
        return UserAccount::Parse(UserAccount::Parse({{"sessionTokenExpires", expiry}})->Serialize())->TokenExpired();
    };
    EXPECT_TRUE(expired(nullptr));
    EXPECT_TRUE(expired("2026-03-11T11:59:00Z"));
    EXPECT_FALSE(expired("2026-03-11T12:01:00Z"));
}

TEST_F(UserAccountRecord, StatsAndDescriptionRankTheCredentialsDifferently) {
    UseEnglishTexts();
    struct Case {
        std::vector<int> Types;
        const char* Label;
        const char* Description;
    };
    // The lists show two opposite rankings. For the stats 5 goes before 2, 2 before 4 and 4 before
    // 3; for the description 3 goes before 4, 4 before 2 and 2 before 5. Type 1 counts in neither
    // when another is there.
    for (const Case& c :
         {Case{{1}, "guest", "Playing as a guest"}, Case{{1, 4, 2}, "email", "Signed in with Google"},
          Case{{5, 2}, "facebook", "Signed in as ann@example.org"}, Case{{3, 4}, "google", "Signed in with Apple"}}) {
        UserAccount account;
        for (const int type : c.Types) {
            account.AccountCredentials.push_back(
                UserAccountCredentials::Parse({{"credentialType", type}, {"credentialKey", "ann@example.org"}}));
        }
        EXPECT_EQ(account.GetAccountCredentialsTypeForStats(), c.Label);
        EXPECT_EQ(account.GetActiveAccountDescriptionText(), c.Description);
    }
}

} // namespace
} // namespace glimmer::test
