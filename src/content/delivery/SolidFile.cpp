/*
 * Packs many entries into one container file and reads them back singly. A mutable container
 * collects records in _entries and their bytes in _pendingContents; Build then assigns the offsets
 * and writes the tables followed by the contents. Opening a path parses the tables through Reader,
 * takes whatever follows them as the contents section and checks each record against its length.
 * Get and GetByTag later seek into the open file for the bytes they need. Writer and reader share
 * no description of the format, so a change to the order or width of a field must be made in both.
 */
#include "content/delivery/SolidFile.h"

#include "common/GameFile.h"

#include <fmt/format.h>

#include <concepts>
#include <sstream>
#include <stdexcept>

namespace glimmer::Kistbale {
namespace {

constexpr int BitsPerByte = 8;

/// Reads a stream of known length, so that no damaged count can size an allocation.
class Reader {
public:
    // The length counts from the stream's current position. The stream is held by reference and
    // must outlive the reader.
    Reader(std::istream& stream, std::int64_t length) : _stream(stream), _remaining(length) {}

    std::int64_t Remaining() const { return _remaining; }

    std::string ReadBytes(std::int64_t count) {
        // The check precedes the allocation, so a damaged length raises an error instead of
        // reserving memory for bytes that the file does not have.
        if (count < 0 || count > _remaining) {
            throw std::runtime_error("Unable to read beyond the end of the container");
        }
        std::string bytes(static_cast<std::size_t>(count), '\0');
        if (!_stream.read(bytes.data(), count)) {
            throw std::runtime_error("Unable to read the container");
        }
        _remaining -= count;
        return bytes;
    }

    // Puts the value together byte by byte, lowest first, so the result does not depend on the
    // machine's byte order: 2C 01 00 00 gives 0x2C + 0x01 * 256 = 300. The cast to unsigned char
    // keeps a byte of 0x80 or more from spreading its sign into the higher bits.
    template <std::signed_integral T = std::int32_t>
    T Read() {
        std::uint64_t bits = 0;
        int shift = 0;
        for (const char byte : ReadBytes(sizeof(T))) {
            bits |= std::uint64_t{static_cast<unsigned char>(byte)} << shift;
            shift += BitsPerByte;
        }
        return static_cast<T>(bits);
    }

    /// A length and that many bytes; a length below 1 stands for none.
    std::optional<std::string> ReadOptionalBlock() {
        const int length = Read();
        return length > 0 ? std::optional(ReadBytes(length)) : std::nullopt;
    }

private:
    std::istream& _stream;
    std::int64_t _remaining;
};

// The mirror of Reader::Read, lowest byte first. T sets the width on disk, so a changed type at a
// call changes the format. Negative values survive, as the cast to unsigned keeps their bit
// pattern.
template <std::signed_integral T>
void Append(std::string& bytes, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes += static_cast<char>(static_cast<std::uint64_t>(value) >> (i * BitsPerByte));
    }
}

void AppendCount(std::string& bytes, std::size_t count) {
    Append(bytes, static_cast<std::int32_t>(count));
}

void AppendBlock(std::string& bytes, std::string_view block) {
    AppendCount(bytes, block.size());
    bytes += block;
}

// The order and widths of the fields must match ReadEntryMeta. The offset takes eight bytes, the
// other numbers four.
void AppendEntryMeta(std::string& bytes, const SolidEntryMeta& meta) {
    Append(bytes, meta.Id);
    Append(bytes, meta.ContentOffset);
    Append(bytes, meta.ContentLength);
    AppendCount(bytes, meta.Tags.size());
    for (const int tag : meta.Tags) {
        Append(bytes, tag);
    }
    AppendBlock(bytes, meta.Meta);
}

SolidEntryMeta ReadEntryMeta(Reader& reader) {
    SolidEntryMeta meta;
    meta.Id = reader.Read();
    meta.ContentOffset = reader.Read<std::int64_t>();
    meta.ContentLength = reader.Read();
    const int tagCount = reader.Read();
    if (tagCount < 0) {
        throw std::runtime_error(fmt::format("Entry {} has a negative tag count", meta.Id));
    }
    // The count needs no upper limit: each tag uses up four bytes of the file, so one that is too
    // large ends in the reader's error.
    for (int i = 0; i < tagCount; ++i) {
        meta.Tags.push_back(reader.Read());
    }
    meta.Meta = reader.ReadOptionalBlock().value_or("");
    return meta;
}

// Subtracts the length instead of adding it to the offset, so a huge offset cannot overflow the
// sum. With 100 bytes of contents and a length of 30, offset 70 passes and 71 fails.
void RequireInside(const SolidEntryMeta& meta, std::int64_t contentsLength) {
    if (meta.ContentOffset < 0 || meta.ContentLength < 0 || meta.ContentOffset > contentsLength - meta.ContentLength) {
        throw std::runtime_error(fmt::format("Entry {} lies outside the container", meta.Id));
    }
}

} // namespace

SolidFile::SolidFile(bool isMutable) : _mutable(isMutable) {}

SolidFile::SolidFile(const std::filesystem::path& filePath) : _path(filePath), _file(filePath, std::ios::binary) {
    if (!std::filesystem::exists(filePath)) {
        throw std::runtime_error(filePath.string() + "did not exist");
    }
    BeginRead();
}

// Reads the tables strictly in the order in which Build writes them, since nothing in the file
// says where a table starts.
void SolidFile::BeginRead() {
    const auto fileLength = static_cast<std::int64_t>(std::filesystem::file_size(_path));
    Reader reader(_file, fileLength);
    _fileVersion = reader.Read();
    _globalMeta = reader.ReadOptionalBlock();

    for (int tagsLeft = reader.Read(); tagsLeft > 0; --tagsLeft) {
        const std::string name = reader.ReadBytes(reader.Read());
        // The name is read in a statement of its own because the order in which a call's arguments
        // are evaluated is not fixed, and the index follows the name in the file.
        RegisterTag(name, reader.Read());
    }
    for (int entriesLeft = reader.Read(); entriesLeft > 0; --entriesLeft) {
        SolidEntryMeta meta = ReadEntryMeta(reader);
        // The copies by tag are made before the record is moved into the entry list.
        for (const int tag : meta.Tags) {
            _entriesByTag[tag].push_back(meta);
        }
        StoreMeta(std::move(meta));
    }

    // The bytes consumed so far give the start of the contents. In a file of 1000 bytes with 880
    // left, the contents start at 120 and are 880 long.
    _indexOffset = fileLength - reader.Remaining();
    _contentsLength = reader.Remaining();
    // The records can be checked only now, because the length of the contents is known once all
    // tables are read.
    for (const SolidEntryMeta& meta : _entries) {
        RequireInside(meta, _contentsLength);
    }
}

void SolidFile::ReadVersionNumber() {
    if (_path.empty()) {
        throw std::logic_error("A container that was not read from a file has no version to read");
    }
    // An earlier failed read leaves error flags on the stream, and seeking would fail until they
    // are cleared.
    _file.clear();
    _file.seekg(0);
    _fileVersion = Reader(_file, std::int64_t{sizeof(std::int32_t)}).Read();
}

void SolidFile::RequireMutable() const {
    if (!_mutable) {
        throw std::logic_error("File was immutable");
    }
}

void SolidFile::RegisterTag(const std::string& name, int index) {
    _tagIndexByName[name] = index;
    _tagNameByIndex[index] = name;
}

// A known id keeps its position, so replacing an entry does not change the file's order. A new id
// gets the list's current size, which is the index where push_back then puts the record.
void SolidFile::StoreMeta(SolidEntryMeta meta) {
    const auto [position, isNew] = _positionById.try_emplace(meta.Id, _entries.size());
    if (isNew) {
        _entries.push_back(std::move(meta));
    } else {
        _entries[position->second] = std::move(meta);
    }
}

void SolidFile::AttachGlobalMeta(std::string bytes) {
    RequireMutable();
    _globalMeta = std::move(bytes);
}

void SolidFile::AddFile(const std::filesystem::path& filePath, int id, const std::vector<std::string>& tags,
                        std::string metaData) {
    if (!std::filesystem::exists(filePath)) {
        throw std::logic_error(fmt::format("Provided file {} could not be found", filePath.string()));
    }
    AddEntry(id, GameFile::ReadAllBytes(filePath), tags, std::move(metaData));
}

void SolidFile::AddEntry(int id, std::string contents, const std::vector<std::string>& tags, std::string metaData) {
    RequireMutable();
    // Adding refuses an id that is already present, whereas SetEntry replaces it.
    if (_positionById.contains(id)) {
        throw std::logic_error(fmt::format("Entry {} already exists", id));
    }
    SetEntry(id, std::move(contents), tags, std::move(metaData));
}

void SolidFile::AddEntry(const SolidEntry& entry) {
    AddEntry(entry.Id, entry.Contents, entry.Tags, entry.MetaData);
}

// The record and its bytes are stored under the same id, and Build relies on finding both. The
// offset stays 0 until Build, since it depends on the entries that come before.
void SolidFile::SetEntry(int id, std::string contents, const std::vector<std::string>& tags, std::string metaData) {
    RequireMutable();
    StoreMeta({.Id = id,
               .Tags = RemapTags(tags),
               .Meta = std::move(metaData),
               .ContentLength = static_cast<int>(contents.size())});
    _pendingContents[id] = std::move(contents);
}

int SolidFile::RemapTag(const std::string& tag) {
    if (!_tagIndexByName.contains(tag)) {
        // In a container filled from empty, the first tag gets index 1 and the second 2.
        RegisterTag(tag, static_cast<int>(_tagIndexByName.size()) + 1);
    }
    return _tagIndexByName.at(tag);
}

std::vector<int> SolidFile::RemapTags(const std::vector<std::string>& tags) {
    std::vector<int> indices;
    for (const std::string& tag : tags) {
        indices.push_back(RemapTag(tag));
    }
    return indices;
}

std::optional<SolidEntry> SolidFile::Get(int id) const {
    const auto position = _positionById.find(id);
    if (position == _positionById.end()) {
        return std::nullopt;
    }
    return GetFromMeta(_entries[position->second]);
}

SolidEntry SolidFile::GetFromMeta(const SolidEntryMeta& meta) const {
    std::vector<std::string> tags;
    for (const int index : meta.Tags) {
        const auto name = _tagNameByIndex.find(index);
        if (name == _tagNameByIndex.end()) {
            // A tag index without a name is noticed here, when the entry is fetched, and not when
            // the file is opened.
            throw std::runtime_error(fmt::format("Entry {} carries the unknown tag {}", meta.Id, index));
        }
        tags.push_back(name->second);
    }
    return {.Id = meta.Id,
            .Contents = ReadContents(meta),
            .Tags = std::move(tags),
            .MetaData = meta.Meta,
            .ContentOffset = meta.ContentOffset,
            .ContentLength = meta.ContentLength};
}

// A mutable container answers from memory, another one from its file.
std::string SolidFile::ReadContents(const SolidEntryMeta& meta) const {
    if (_mutable) {
        return _pendingContents.at(meta.Id);
    }
    // Callers can pass a record of their own through GetFromMeta, so the range is checked again.
    // Without this, an offset could reach into the tables.
    RequireInside(meta, _contentsLength);
    // Reads share one stream and its position even though the method is const, so two threads must
    // not fetch from one container at the same time.
    _file.clear();
    _file.seekg(_indexOffset + meta.ContentOffset);
    return Reader(_file, meta.ContentLength).ReadBytes(meta.ContentLength);
}

// Reads the contents of each match; GetMetaByTag answers from memory when the records are enough.
std::vector<SolidEntry> SolidFile::GetByTag(const std::string& tag) {
    std::vector<SolidEntry> entries;
    for (const SolidEntryMeta& meta : GetMetaByTag(tag)) {
        entries.push_back(GetFromMeta(meta));
    }
    return entries;
}

std::vector<SolidEntryMeta> SolidFile::GetMetaByTag(const std::string& tag) {
    const auto found = _entriesByTag.find(RemapTag(tag));
    return found == _entriesByTag.end() ? std::vector<SolidEntryMeta>{} : found->second;
}

SolidBuildReport SolidFile::Build(std::ostream& output) {
    // Contents of an opened file are not held in _pendingContents, which the loop below needs.
    if (!_path.empty()) {
        throw std::logic_error("A container that was read from a file cannot be built");
    }
    // Tables and contents grow in separate strings, so offsets can count from the start of the
    // contents while the size of the tables is still unknown.
    std::string tables;
    Append(tables, _fileVersion);
    AppendBlock(tables, _globalMeta.value_or(""));
    AppendCount(tables, _tagNameByIndex.size());
    for (const auto& [index, name] : _tagNameByIndex) {
        AppendBlock(tables, name);
        Append(tables, index);
    }

    std::string contents;
    AppendCount(tables, _entries.size());
    for (SolidEntryMeta& meta : _entries) {
        // The offset is the length of the contents gathered so far: entries of 5, 0 and 7 bytes
        // get offsets 0, 5 and 5. It is also stored in the container's own record, and a second
        // Build computes it anew.
        meta.ContentOffset = std::ssize(contents);
        contents += _pendingContents.at(meta.Id);
        AppendEntryMeta(tables, meta);
    }
    if (!(output << tables << contents)) {
        throw std::runtime_error("Unable to write the container");
    }

    // The report counts neither the tag count nor the zero that stands for missing global metadata.
    const std::int64_t uncounted = (_globalMeta ? 1 : 2) * std::int64_t{sizeof(std::int32_t)};
    return {.Successful = true,
            .NumEntries = static_cast<int>(_entries.size()),
            .MetaLength = std::ssize(tables) - uncounted,
            .PayloadLength = std::ssize(contents),
            .UniqueTags = std::ssize(_tagNameByIndex)};
}

// The container is built in memory first, so an error in Build leaves the target path untouched.
SolidBuildReport SolidFile::Write(const std::filesystem::path& filePath) {
    std::ostringstream bytes;
    const SolidBuildReport report = Build(bytes);
    GameFile::WriteAllBytes(filePath, bytes.view());
    return report;
}

std::string SolidFile::Describe() const {
    std::string text = fmt::format("Solid File - Version {}\n", _fileVersion);
    if (!_path.empty()) {
        text += fmt::format("Loaded from file {}\n", _path.string());
    }
    text += _globalMeta ? fmt::format("Global Meta Data Length {}\n", _globalMeta->size()) : "No global metadata\n";
    return text + fmt::format("Total Entries {}\nUnique Tags {}\nIndex offset {}\n", _entries.size(),
                              _tagIndexByName.size(), _indexOffset);
}

// The tag names, the global metadata and the version stay readable afterwards.
void SolidFile::Dispose() {
    _pendingContents.clear();
    _entries.clear();
    _positionById.clear();
    _entriesByTag.clear();
    _file.close();
}

} // namespace glimmer::Kistbale
