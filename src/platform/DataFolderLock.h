#pragma once

#include <filesystem>

namespace glimmer {

/// Keeps a second copy of the game off a data folder, as a phone would. The lock ends with the process, however that
/// ends.
class DataFolderLock {
public:
    /// Throws, with a text for the user, when another copy has the folder or it cannot be written.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _file;
};

} // namespace glimmer
