#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Binary data is held in std::string, as the records hold it. Failures of the file system throw std::system_error.

namespace glimmer {

namespace GameFile {

/// Lets tests provoke the ways in which a write goes wrong. `Unknown` stands for the default.
enum class WriteBehaviour { Unknown, Normal, Empty, OutOfDiskSpace, ReadOnly };

enum class ReadBehaviour { Normal };

inline WriteBehaviour DefaultWriteBehaviour = WriteBehaviour::Normal;

/// Creates or replaces the file in one step: whatever happens, it holds either the old contents or the new. Whatever
/// stands in its place but is no file, such as a folder, is set aside first.
void WriteAllBytes(const std::filesystem::path& path, std::string_view contents,
                   WriteBehaviour behaviour = WriteBehaviour::Unknown);

/// As WriteAllBytes: UTF-8 without a byte-order mark.
void WriteAllText(const std::filesystem::path& path, std::string_view contents,
                  WriteBehaviour behaviour = WriteBehaviour::Unknown);

/// As WriteAllBytes, and `previous` holds what the file held before, whole, at every moment of the replacement: a
/// file damaged later still has its previous version beside it. Nothing is kept where the file was missing.
void WriteKeepingPrevious(const std::filesystem::path& path, const std::filesystem::path& previous,
                          std::string_view contents, WriteBehaviour behaviour = WriteBehaviour::Unknown);

/// As WriteAllBytes, into a file that only its owner may read.
void WriteSecret(const std::filesystem::path& path, std::string_view contents);

std::string ReadAllBytes(const std::filesystem::path& path);

/// Drops a leading byte-order mark.
std::string ReadAllText(const std::filesystem::path& path);

/// 0 when there is no such file.
uintmax_t FileLength(const std::filesystem::path& path);

/// An empty file counts as missing.
bool ExistsWithLength(const std::filesystem::path& path);

/// Replaces `toFile`, if it exists, in one step.
void Move(const std::filesystem::path& fromFile, const std::filesystem::path& toFile);

/// Removes the files that writes ended by a kill left half written beside the files they were to replace, in the
/// folder (not those within it), and answers which. Only for a start, before anything writes there.
std::vector<std::filesystem::path> ClearPartials(const std::filesystem::path& folder);

/// Moves what stands at the path, a damaged file or even a folder, to a name beside it that nothing will overwrite
/// ("<name>.unreadable-<n>"), and answers that name.
std::filesystem::path SetAside(const std::filesystem::path& path);

/// Removes the file, if there is one. Whatever else stands in its place, such as a folder, is set aside instead.
void Remove(const std::filesystem::path& path);

/// Creates the folder and those above it. A file that stands in the way of one is set aside first.
void CreateFolders(const std::filesystem::path& folder);

} // namespace GameFile

namespace ExceptionUtils {

/// Tells a full disk from other failures of a write.
bool IsHDFull(const std::exception& exception);

} // namespace ExceptionUtils

namespace FileUtils {

/// Every file of a tree: a folder's own files first, then those of its folders, each by name.
/// Files ending in ".meta" are left out unless asked for.
std::vector<std::filesystem::path> GatherFiles(const std::filesystem::path& rootDir, bool includeMeta = false);
void GatherFiles(const std::filesystem::path& rootDir, std::vector<std::filesystem::path>& filesSoFar,
                 bool includeMeta);

} // namespace FileUtils

} // namespace glimmer
