/*
 * Holds an exclusive `flock` on `running.lock` from construction to destruction. The file stays
 * behind afterwards; the lock on it, not its presence, marks the folder as in use.
 */
#include "platform/DataFolderLock.h"

#include <fmt/core.h>

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace glimmer {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
    : _file(open((folder / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (_file < 0) {
        throw DataFolderUnavailable(
            DataFolderUnavailable::Reason::ReadOnly,
            fmt::format("Cannot write to {}: {}", folder.string(), std::generic_category().message(errno)));
    }
    // `LOCK_NB` makes a held lock fail at once instead of waiting.
    if (flock(_file, LOCK_EX | LOCK_NB) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        close(_file);
        throw DataFolderUnavailable(
            DataFolderUnavailable::Reason::InUse,
            fmt::format("The game is already running on {}. Close it, or give this copy another --data-dir.",
                        folder.string()));
    }
}

DataFolderLock::~DataFolderLock() {
    close(_file);
}

} // namespace glimmer
