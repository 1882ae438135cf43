/*
 * Reads, replaces, moves and lists files so that an interrupted write leaves the old contents in
 * place. The public write functions go through Write, which applies the test behaviours, to
 * Replace, which writes a ".partial" file, flushes it to disk, renames it over the target and
 * syncs the folder. Obstacles that are not regular files are renamed by SetAside instead of
 * deleted. ClearPartials removes what killed writes left behind, and must not run beside a write,
 * whose own partial file it would take.
 */
#include "common/GameFile.h"

#include "common/Text.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace glimmer {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

// An exhausted quota is worded as a full disk too, and IsHDFull depends on that wording.
[[noreturn]] void ThrowFileError(int error, const fs::path& path) {
    const bool diskFull = error == ENOSPC || error == EDQUOT;
    throw std::system_error(error, std::generic_category(), (diskFull ? "Disk full. Path " : "Path ") + path.string());
}

File Open(const fs::path& path, const char* mode) {
    File file(std::fopen(path.c_str(), mode));
    if (!file) {
        ThrowFileError(errno, path);
    }
    return file;
}

enum class Readers { Anyone, OwnerOnly };

void WriteAndFlush(const fs::path& path, std::string_view contents, Readers readers) {
    const File file = Open(path, "wb");
    // Narrowed while the file is still empty; the rename in Replace then carries these permissions
    // to the final name.
    if (readers == Readers::OwnerOnly) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    }
    // fwrite answers 0 for an item of size 0, which would look like a failure, so empty contents
    // skip it.
    const bool written = contents.empty() || std::fwrite(contents.data(), contents.size(), 1, file.get()) == 1;
    // The order matters: fflush hands the C library's buffer to the system, and fsync can put on
    // disk only what the system already has.
    if (!written || std::fflush(file.get()) != 0 || fsync(fileno(file.get())) != 0) {
        ThrowFileError(errno, path);
    }
}

/// Makes the names that the folder holds as lasting as the files' contents: a rename that has not reached the disk
/// could be undone by a power cut after the file it replaced was gone.
void SyncFolder(const fs::path& file) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowFileError(errno, folder);
    }
    const int synced = ::fsync(descriptor);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    // A file system that cannot sync a folder (EINVAL) keeps its names as it keeps its files.
    if (synced != 0 && error != EINVAL) {
        ThrowFileError(error, folder);
    }
}

// Links are not followed, so a symbolic link counts as in the way even when it leads to a regular
// file. A missing path does not.
bool IsInTheWayOfAFile(const fs::path& path) {
    const fs::file_status status = fs::symlink_status(path);
    return fs::exists(status) && !fs::is_regular_file(status);
}

/// Makes `previous` hold what `path` holds now, replacing it in one step. A hard link costs no copy; a file system
/// without them is given one.
void KeepAsPrevious(const fs::path& path, const fs::path& previous, Readers readers) {
    if (!fs::is_regular_file(fs::symlink_status(path))) {
        return;
    }
    const fs::path beside = previous.string() + ".partial";
    std::error_code error;
    // A hard link cannot be made over an existing name, so a leftover from an interrupted write
    // has to go first.
    fs::remove(beside, error);
    fs::create_hard_link(path, beside, error);
    if (error) {
        WriteAndFlush(beside, GameFile::ReadAllBytes(path), readers);
    }
    // A file cannot be renamed over a folder, so an obstacle is moved off first.
    if (IsInTheWayOfAFile(previous)) {
        GameFile::SetAside(previous);
    }
    // With a hard link, both names now lead to the old contents. The rename that follows in
    // Replace rebinds only `path`, so `previous` keeps them.
    fs::rename(beside, previous);
}

void Replace(const fs::path& path, std::string_view contents, Readers readers = Readers::Anyone,
             const fs::path& previous = {}) {
    // Beside the target, and so in the same folder, because a rename replaces in one step only
    // within one file system. Writes to the same path share this name and must not overlap.
    const fs::path beside = path.string() + ".partial";
    try {
        WriteAndFlush(beside, contents, readers);
        if (IsInTheWayOfAFile(path)) {
            GameFile::SetAside(path);
        }
        // The file stays whole in its place until the new one replaces it, and so does the previous one.
        if (!previous.empty()) {
            KeepAsPrevious(path, previous, readers);
        }
        fs::rename(beside, path);
        // The new contents are already in place here, so an exception from this call does not mean
        // that the old ones remain.
        SyncFolder(path);
    } catch (...) {
        // Takes the error code so that a failed clean-up cannot displace the exception being
        // passed on.
        std::error_code ignored;
        fs::remove(beside, ignored);
        throw;
    }
}

void Write(const fs::path& path, std::string_view contents, GameFile::WriteBehaviour behaviour, Readers readers,
           const fs::path& previous = {}) {
    using GameFile::WriteBehaviour;
    // The simulated disk errors throw before any file is touched, while Empty goes through the
    // whole replacement with no contents.
    switch (behaviour == WriteBehaviour::Unknown ? GameFile::DefaultWriteBehaviour : behaviour) {
    case WriteBehaviour::Normal:
        return Replace(path, contents, readers, previous);
    case WriteBehaviour::Empty:
        return Replace(path, {}, readers, previous);
    case WriteBehaviour::OutOfDiskSpace:
        ThrowFileError(ENOSPC, path);
    case WriteBehaviour::ReadOnly:
        ThrowFileError(EROFS, path);
    case WriteBehaviour::Unknown:
        return;
    }
}

} // namespace

void GameFile::WriteAllBytes(const fs::path& path, std::string_view contents, WriteBehaviour behaviour) {
    Write(path, contents, behaviour, Readers::Anyone);
}

void GameFile::WriteKeepingPrevious(const fs::path& path, const fs::path& previous, std::string_view contents,
                                    WriteBehaviour behaviour) {
    Write(path, contents, behaviour, Readers::Anyone, previous);
}

void GameFile::WriteSecret(const fs::path& path, std::string_view contents) {
    // Unknown lets a test's DefaultWriteBehaviour reach secrets as well.
    Write(path, contents, WriteBehaviour::Unknown, Readers::OwnerOnly);
}

void GameFile::WriteAllText(const fs::path& path, std::string_view contents, WriteBehaviour behaviour) {
    WriteAllBytes(path, contents, behaviour);
}

std::string GameFile::ReadAllBytes(const fs::path& path) {
    const File file = Open(path, "rb");
    std::string contents;
    std::array<char, 1 << 16> buffer;
    while (const size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        contents.append(buffer.data(), count);
    }
    // A count of 0 ends the loop both at the end of the file and on an error; only this tells them
    // apart.
    if (std::ferror(file.get())) {
        ThrowFileError(errno, path);
    }
    return contents;
}

std::string GameFile::ReadAllText(const fs::path& path) {
    constexpr std::string_view ByteOrderMark = "\uFEFF";
    std::string text = ReadAllBytes(path);
    return text.starts_with(ByteOrderMark) ? text.substr(ByteOrderMark.size()) : text;
}

uintmax_t GameFile::FileLength(const fs::path& path) {
    std::error_code error;
    // Any failure gives 0, so the result does not distinguish an empty file from a missing or
    // unreadable one.
    const uintmax_t length = fs::file_size(path, error);
    return error ? 0 : length;
}

bool GameFile::ExistsWithLength(const fs::path& path) {
    return FileLength(path) > 0;
}

void GameFile::Move(const fs::path& fromFile, const fs::path& toFile) {
    std::error_code error;
    fs::rename(fromFile, toFile, error);
    // A rename cannot cross file systems, so the contents are copied. The source goes only after
    // Replace has put the copy on disk; a stop in between leaves both.
    if (error == std::errc::cross_device_link) {
        Replace(toFile, ReadAllBytes(fromFile));
        fs::remove(fromFile);
    } else if (error) {
        ThrowFileError(error.value(), fromFile);
    } else {
        SyncFolder(toFile);
    }
}

std::vector<fs::path> GameFile::ClearPartials(const fs::path& folder) {
    std::vector<fs::path> cleared;
    std::error_code error;
    // A folder that is missing or cannot be opened yields an empty list, not an exception. Names
    // are gathered first and removed afterwards, so the folder does not change under the iterator.
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        // Only a file: whatever else stands at such a name is for the write that meets it to set aside and tell of.
        if (entry->path().extension() == ".partial" && fs::is_regular_file(fs::symlink_status(entry->path()))) {
            cleared.push_back(entry->path());
        }
    }
    for (const fs::path& file : cleared) {
        fs::remove(file, error);
    }
    return cleared;
}

fs::path GameFile::SetAside(const fs::path& path) {
    // Takes the first free number: with "save.unreadable-1" present, "save" becomes
    // "save.unreadable-2". Links are not followed, so a dangling one also counts as taken.
    for (int number = 1;; ++number) {
        if (fs::path aside = fmt::format("{}.unreadable-{}", path.string(), number);
            !fs::exists(fs::symlink_status(aside))) {
            Move(path, aside);
            return aside;
        }
    }
}

void GameFile::Remove(const fs::path& path) {
    // Checked first because fs::remove would delete a link or an empty folder. For a missing file
    // it does nothing.
    if (IsInTheWayOfAFile(path)) {
        SetAside(path);
    } else {
        fs::remove(path);
    }
}

void GameFile::CreateFolders(const fs::path& folder) {
    // Climbs to the nearest entry that exists, as nothing higher can be in the way. For "a/b/c"
    // with a file at "a/b", that file is set aside and both "b" and "c" are then created.
    for (fs::path above = folder; !above.empty() && above != above.root_path(); above = above.parent_path()) {
        if (const fs::file_status status = fs::symlink_status(above); fs::exists(status)) {
            // This status does follow links, so a link to a folder is accepted, while a dangling
            // one is set aside.
            if (!fs::is_directory(fs::status(above))) {
                SetAside(above);
            }
            break;
        }
    }
    fs::create_directories(folder);
}

bool ExceptionUtils::IsHDFull(const std::exception& exception) {
    const auto* systemError = dynamic_cast<const std::system_error*>(&exception);
    // The code matches ENOSPC alone; a full quota, or an error rethrown as another type with its
    // message kept, is recognised by the text.
    return (systemError && systemError->code() == std::errc::no_space_on_device) ||
           ToUpper(exception.what()).find("DISK FULL") != std::string::npos;
}

std::vector<fs::path> FileUtils::GatherFiles(const fs::path& rootDir, bool includeMeta) {
    std::vector<fs::path> files;
    GatherFiles(rootDir, files, includeMeta);
    return files;
}

void FileUtils::GatherFiles(const fs::path& rootDir, std::vector<fs::path>& filesSoFar, bool includeMeta) {
    // Sorted, because content compiled from a folder must not depend on the file system's order.
    std::vector<fs::directory_entry> entries(fs::directory_iterator(rootDir), {});
    std::ranges::sort(entries);
    // Two passes put a folder's own files first: "a/x.txt" and "b.txt" come out as "b.txt",
    // "a/x.txt". The ".meta" filter applies to files only, so a folder with that ending is still
    // entered.
    for (const fs::directory_entry& entry : entries) {
        if (!entry.is_directory() && (includeMeta || !entry.path().native().ends_with(".meta"))) {
            filesSoFar.push_back(entry.path());
        }
    }
    for (const fs::directory_entry& entry : entries) {
        if (entry.is_directory()) {
            GatherFiles(entry.path(), filesSoFar, includeMeta);
        }
    }
}

} // namespace glimmer
