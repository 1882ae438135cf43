#pragma once

#include "engine/core/Task.h"
#include "services/account/LocalUserAccountState.h"

#include <filesystem>
#include <map>
#include <optional>

namespace glimmer {

/// Keeps the identity state on the device.
class IUserAccountStorageDriver : public Object {
public:
    virtual bool Init() { return true; }
    virtual bool DeleteLocalState() = 0;
    /// Nothing on a new install.
    virtual Task<std::optional<LocalUserAccountState>> LoadUserAccount() = 0;
    virtual Task<bool> SaveUserAccount(LocalUserAccountState state) = 0;
    /// Whether the last load found a stored state that it could not read, or none beside a player's save, so that
    /// nothing was loaded, and no save has replaced it since.
    bool FoundDamagedState() const { return _foundDamagedState; }

protected:
    bool _foundDamagedState = false;
};

/// Keeps the state in a file of the data folder that only its owner may read, and a copy of it beside it.
class PersistentDataPathStorageDriver final : public IUserAccountStorageDriver {
public:
    static std::filesystem::path IdentityFile();
    static std::filesystem::path IdentityCopyFile();
    static std::filesystem::path TestWriteIdentityFile();
    static std::filesystem::path TestIdentitiesFolder();
    /// Left by a start over after the account was deleted, until the new account is stored, so that the start tells a
    /// chosen start over from identity files lost beside a player's save.
    static std::filesystem::path StartOverFile();

    /// Nothing, and a line in the log, for a file that is missing or damaged.
    static std::optional<LocalUserAccountState> LoadUserAccountStatic(const std::filesystem::path& filePath);
    static void ClearIdentityFileNow();

    /// Removes the copy too, and marks the start over as chosen.
    bool DeleteLocalState() override;
    /// A damaged file is set aside, as it may hold the only key to a guest's account, and its copy takes its place, as
    /// it does for a missing file. When the copy cannot be read either, nothing is loaded, `FoundDamagedState` tells
    /// of it, and the next save sets the damaged file aside. A file missing with its copy is a new install, but one
    /// that a player's save outlived, with no start over chosen, is told as a loss too: nothing is loaded and the save
    /// is kept.
    Task<std::optional<LocalUserAccountState>> LoadUserAccount() override;
    /// Writes the file, then its copy, then clears the mark of a start over. A failure leaves the earlier file as it
    /// was. `ExceptionUtils::IsHDFull` recognises a full disk.
    Task<bool> SaveUserAccount(LocalUserAccountState state) override;

    // Copies of the identity file, with which a developer switches between players. Failures throw.
    static void BackupTestIdentityFile();
    static void RestoreTestIdentityFile(const std::filesystem::path& filePath);
    static std::map<std::filesystem::path, std::filesystem::directory_entry> GetAllTestIdentities();
    static std::optional<std::filesystem::path> GetLastSavedTestIdentityFilePath();
};

/// Keeps the state in the secure key store. A value that does not parse fails the load.
class KeychainStorageDriver final : public IUserAccountStorageDriver {
public:
    bool DeleteLocalState() override;
    Task<std::optional<LocalUserAccountState>> LoadUserAccount() override;
    Task<bool> SaveUserAccount(LocalUserAccountState state) override;
};

} // namespace glimmer
