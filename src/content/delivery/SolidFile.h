#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glimmer::Kistbale {

/// An entry's record in the container's table.
struct SolidEntryMeta {
    int Id = 0;
    std::vector<int> Tags;
    std::string Meta;
    int ContentLength = 0;
    std::int64_t ContentOffset = 0; ///< From the start of the contents section.
};

/// An entry with its content read and its tags named.
struct SolidEntry {
    int Id = 0;
    std::string Contents;
    std::vector<std::string> Tags;
    std::string MetaData;
    std::int64_t ContentOffset = 0;
    int ContentLength = 0;
};

struct SolidBuildReport {
    bool Successful = false;
    int NumEntries = 0;
    std::int64_t TotalLength = 0;
    std::int64_t MetaLength = 0;
    std::int64_t PayloadLength = 0;
    std::int64_t PerEntryMetaLength = 0;
    std::int64_t UniqueTags = 0;
};

/// One file of many numbered, tagged entries and a block of global metadata: written once, then read an entry at a
/// time.
///
/// The layout, in little-endian integers: version; global metadata; tag table; entry table; the contents back to back.
/// A damaged file raises `std::runtime_error`, a misuse `std::logic_error`.
class SolidFile {
public:
    /// An empty container, to be filled and built when it is mutable.
    explicit SolidFile(bool isMutable);
    /// Reads the tables and keeps the file open; contents stay on disk until they are asked for.
    explicit SolidFile(const std::filesystem::path& filePath);
    /// A literal would otherwise choose the `bool` form.
    explicit SolidFile(const char*) = delete;

    bool Mutable() const { return _mutable; }
    int FileVersion() const { return _fileVersion; }
    void SetFileVersion(int version) { _fileVersion = version; }
    /// Reads the version from the head of the file again, as opening did. Only a container opened from a path has one.
    void ReadVersionNumber();
    const std::optional<std::string>& GlobalMeta() const { return _globalMeta; }
    void SetGlobalMeta(std::optional<std::string> bytes) { _globalMeta = std::move(bytes); }

    void AttachGlobalMeta(std::string bytes);
    void AddFile(const std::filesystem::path& filePath, int id, const std::vector<std::string>& tags = {},
                 std::string metaData = {});
    void AddEntry(int id, std::string contents, const std::vector<std::string>& tags = {}, std::string metaData = {});
    void AddEntry(const SolidEntry& entry);
    /// Adds an entry, or replaces one in its place.
    void SetEntry(int id, std::string contents, const std::vector<std::string>& tags = {}, std::string metaData = {});

    /// The tag's index; an unknown tag is registered first.
    int RemapTag(const std::string& tag);
    std::vector<int> RemapTags(const std::vector<std::string>& tags);

    std::optional<SolidEntry> Get(int id) const;
    /// Every entry's record, in the file's order.
    const std::vector<SolidEntryMeta>& Entries() const { return _entries; }
    SolidEntry GetFromMeta(const SolidEntryMeta& meta) const;
    /// In file order. Only a container that was read from a file finds entries by tag.
    std::vector<SolidEntry> GetByTag(const std::string& tag);
    std::vector<SolidEntryMeta> GetMetaByTag(const std::string& tag);

    SolidBuildReport Build(std::ostream& output);
    SolidBuildReport Write(const std::filesystem::path& filePath);

    std::string Describe() const;

    /// Lets go of the contents, the entry records and the file; the container then holds no entries.
    void Dispose();

private:
    void BeginRead();
    void RequireMutable() const;
    void RegisterTag(const std::string& name, int index);
    void StoreMeta(SolidEntryMeta meta);
    std::string ReadContents(const SolidEntryMeta& meta) const;

    bool _mutable = false;
    int _fileVersion = 1;
    std::optional<std::string> _globalMeta;
    std::vector<SolidEntryMeta> _entries; ///< In the order of first addition.
    std::unordered_map<int, std::size_t> _positionById;
    std::unordered_map<int, std::string> _pendingContents;
    std::unordered_map<std::string, int> _tagIndexByName;
    std::map<int, std::string> _tagNameByIndex;
    std::unordered_map<int, std::vector<SolidEntryMeta>> _entriesByTag;
    std::int64_t _indexOffset = 0; ///< Where the contents section starts.
    std::int64_t _contentsLength = 0;
    std::filesystem::path _path;
    mutable std::ifstream _file;
};

} // namespace glimmer::Kistbale
