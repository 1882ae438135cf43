#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace glimmer {

/// Why a start cannot have its data folder: another copy of the game has it, or it cannot be written.
struct DataFolderUnavailable : std::runtime_error {
    enum class Reason { InUse, ReadOnly };

    DataFolderUnavailable(Reason why, const std::string& message) : std::runtime_error(message), Why(why) {}

    Reason Why;
};

/// Keeps a second copy of the game off a data folder, as a phone would. The lock ends with the process, however that
/// ends.
class DataFolderLock {
public:
    /// Throws `DataFolderUnavailable`, with a text for the log, when another copy has the folder or it cannot be
    /// written.
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int _file;
};

} // namespace glimmer
