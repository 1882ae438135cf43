#include "platform/DataFolderLock.h"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace glimmer {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder)
    : _file(open((folder / "running.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
    if (_file < 0) {
        throw std::system_error(errno, std::generic_category(), "Cannot write to " + folder.string());
    }
    if (flock(_file, LOCK_EX | LOCK_NB) != 0) {
        close(_file);
        throw std::runtime_error(fmt::format(
            "The game is already running on {}. Close it, or give this copy another --data-dir.", folder.string()));
    }
}

DataFolderLock::~DataFolderLock() {
    close(_file);
}

} // namespace glimmer
