#include "services/account/StorageDrivers.h"

#include "common/GameFile.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "platform/SecureKeyStore.h"

#include <algorithm>
#include <cctype>

namespace glimmer {
namespace {

namespace fs = std::filesystem;

constexpr Logger Log{"UserAccountStorage"};

constexpr char KeychainKey[] = "__identity";

bool Exists(const fs::path& path) {
    return fs::exists(fs::symlink_status(path));
}

/// Loads the file, or sets it aside if it is there but cannot be read. Nothing, either way, when there is no state.
std::optional<LocalUserAccountState> LoadOrSetAside(const fs::path& file) {
    std::optional<LocalUserAccountState> state = PersistentDataPathStorageDriver::LoadUserAccountStatic(file);
    if (!state && Exists(file)) {
        Log.Warn("Kept the unreadable identity file as {}", GameFile::SetAside(file).string());
    }
    return state;
}

/// `<player>.bytes`, or the version that it replaced, `<player>.bytes.previous`.
bool IsAPlayersSave(const fs::directory_entry& file) {
    std::error_code error;
    const std::string filename = file.path().filename().string();
    std::string_view name = filename;
    if (name.ends_with(".previous")) {
        name.remove_suffix(std::string_view(".previous").size());
    }
    if (!name.ends_with(".bytes") || !file.is_regular_file(error)) {
        return false;
    }
    name.remove_suffix(std::string_view(".bytes").size());
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) { return std::isdigit(c) != 0; });
}

/// Whether a save folder of any version, `SaveData-<version>`, holds a player's save.
bool HoldsAPlayersSave() {
    std::error_code error;
    for (const fs::directory_entry& folder : fs::directory_iterator(Paths::DataFolder(), error)) {
        if (!folder.path().filename().string().starts_with("SaveData-") || !folder.is_directory(error)) {
            continue;
        }
        for (const fs::directory_entry& file : fs::directory_iterator(folder.path(), error)) {
            if (IsAPlayersSave(file)) {
                return true;
            }
        }
    }
    return false;
}

void CopyIdentity(const fs::path& from, const fs::path& to) {
    GameFile::WriteSecret(to, GameFile::ReadAllBytes(from));
}

} // namespace

fs::path PersistentDataPathStorageDriver::IdentityFile() {
    return Paths::DataFolder() / "__identity.bin";
}

fs::path PersistentDataPathStorageDriver::IdentityCopyFile() {
    return Paths::DataFolder() / "__identity_copy.bin";
}

fs::path PersistentDataPathStorageDriver::TestWriteIdentityFile() {
    return Paths::DataFolder() / "__identity_probe.bin";
}

fs::path PersistentDataPathStorageDriver::StartOverFile() {
    return Paths::DataFolder() / "__identity_start_over.bin";
}

fs::path PersistentDataPathStorageDriver::TestIdentitiesFolder() {
    return Paths::DataFolder() / "TestIdentities";
}

std::optional<LocalUserAccountState> PersistentDataPathStorageDriver::LoadUserAccountStatic(const fs::path& filePath) {
    if (!Exists(filePath)) {
        Log.Info("No identity file existed");
        return std::nullopt;
    }
    try {
        return LocalUserAccountState::Parse(ParseJson(GameFile::ReadAllText(filePath)));
    } catch (const std::exception& error) {
        Log.Error("Failed to parse identity file {}", error.what());
        return std::nullopt;
    }
}

void PersistentDataPathStorageDriver::ClearIdentityFileNow() {
    GameFile::Remove(IdentityFile());
    GameFile::Remove(IdentityCopyFile());
}

bool PersistentDataPathStorageDriver::DeleteLocalState() {
    // Marked before the files go, so that a kill between leaves either the account or the mark.
    GameFile::WriteSecret(StartOverFile(), "");
    ClearIdentityFileNow();
    return true;
}

Task<std::optional<LocalUserAccountState>> PersistentDataPathStorageDriver::LoadUserAccount() {
    _foundDamagedState = false;
    const bool hadFile = Exists(IdentityFile());
    if (std::optional<LocalUserAccountState> state = LoadUserAccountStatic(IdentityFile())) {
        co_return state;
    }
    // A file that is missing while its copy is there was lost, or set aside by a start that ended before it had put
    // the copy back in its place: it is no new install.
    if (!hadFile && !Exists(IdentityCopyFile())) {
        // Both files gone beside a player's save is no new install but a key lost, unless the player chose to start
        // over. The save stays where it is, under the old player's name.
        if (!Exists(StartOverFile()) && HoldsAPlayersSave()) {
            Log.Error("Both identity files were missing beside a player's save");
            _foundDamagedState = true;
        }
        co_return std::nullopt;
    }
    std::optional<LocalUserAccountState> copy = LoadOrSetAside(IdentityCopyFile());
    if (!copy) {
        // The damaged file stays until a save replaces it, so that a start that fails before then tells of it again.
        Log.Error("The identity file was damaged and no copy of it could be read");
        _foundDamagedState = true;
        co_return std::nullopt;
    }
    if (hadFile) {
        Log.Warn("Restored the identity file from its copy, and kept the damaged one as {}",
                 GameFile::SetAside(IdentityFile()).string());
    } else {
        Log.Warn("Restored the missing identity file from its copy");
    }
    // The copy is only read: until the file is whole again in its place, it is the one that holds the account.
    CopyIdentity(IdentityCopyFile(), IdentityFile());
    co_return copy;
}

Task<bool> PersistentDataPathStorageDriver::SaveUserAccount(LocalUserAccountState state) {
    const fs::path probe = TestWriteIdentityFile();
    const std::string text = state.Serialize();
    GameFile::WriteSecret(probe, text);
    if (const uintmax_t length = GameFile::FileLength(probe); length == 0) {
        Log.Error("Failed to write enough bytes when saving a player's identity - {}", length);
        throw std::runtime_error("DISK FULL");
    }
    if (std::exchange(_foundDamagedState, false) && Exists(IdentityFile())) {
        Log.Warn("Kept the unreadable identity file as {}", GameFile::SetAside(IdentityFile()).string());
    }
    GameFile::Move(probe, IdentityFile());
    // The file holds the only key to a guest's account, so a second copy stands in for it if it is ever damaged.
    GameFile::WriteSecret(IdentityCopyFile(), text);
    GameFile::Remove(StartOverFile());
    co_return true;
}

void PersistentDataPathStorageDriver::BackupTestIdentityFile() {
    const auto state = LoadUserAccountStatic(IdentityFile());
    const std::string name = state ? std::to_string(state->ActiveUserAccount) : "UNKNOWN";
    fs::create_directories(TestIdentitiesFolder());
    CopyIdentity(IdentityFile(), TestIdentitiesFolder() / fmt::format("__identity_{}.bin", name));
}

void PersistentDataPathStorageDriver::RestoreTestIdentityFile(const fs::path& filePath) {
    CopyIdentity(filePath, IdentityFile());
    CopyIdentity(filePath, IdentityCopyFile());
}

std::map<fs::path, fs::directory_entry> PersistentDataPathStorageDriver::GetAllTestIdentities() {
    std::map<fs::path, fs::directory_entry> identities;
    for (const fs::directory_entry& entry : fs::directory_iterator(TestIdentitiesFolder())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        if (!LoadUserAccountStatic(entry.path())) {
            throw std::runtime_error("Not an identity file: " + entry.path().string());
        }
        identities.emplace(entry.path(), entry);
    }
    return identities;
}

std::optional<fs::path> PersistentDataPathStorageDriver::GetLastSavedTestIdentityFilePath() {
    const auto identities = GetAllTestIdentities();
    const auto latest =
        std::ranges::max_element(identities, {}, [](const auto& file) { return file.second.last_write_time(); });
    return latest == identities.end() ? std::nullopt : std::optional(latest->first);
}

bool KeychainStorageDriver::DeleteLocalState() {
    SecureKeyStore::DeleteValue(KeychainKey);
    return true;
}

Task<std::optional<LocalUserAccountState>> KeychainStorageDriver::LoadUserAccount() {
    const std::string text = SecureKeyStore::GetValue(KeychainKey);
    if (text.empty()) {
        co_return std::nullopt;
    }
    try {
        co_return LocalUserAccountState::Parse(ParseJson(text));
    } catch (const std::exception& error) {
        Log.Error("Failed to parse identity file from keychain{}", error.what());
        throw;
    }
}

Task<bool> KeychainStorageDriver::SaveUserAccount(LocalUserAccountState state) {
    SecureKeyStore::SetValue(KeychainKey, state.Serialize());
    co_return true;
}

} // namespace glimmer
