#include "dictionary/layouts/YaleReader.h"

#include "dictionary/layouts/FlatGraph.h"

#include <algorithm>

namespace Lexiweft::YaleReader {
namespace {

/// Copying a growing table costs as much as reading it, so a count from the file is believed this far, which is
/// enough for a natural language. Beyond that the tables grow only with the bytes actually read.
constexpr std::size_t MostReserved = 1 << 18;

} // namespace

std::u16string ReadCharacterTable(BinaryReader& reader) {
    const auto characters =
        BinaryReaderExtensions::ReadArray(reader, [](BinaryReader& from) { return from.Read<char16_t>(); });
    return {characters.begin(), characters.end()};
}

ChildTable ReadRows(std::u16string_view indexToChar, std::size_t rowCount, int nodeCount, BinaryReader& reader,
                    std::size_t expectedEdgeCount) {
    ChildTable table;
    table.FirstChildForNode.reserve(std::min(rowCount + 1, MostReserved));
    table.Children.reserve(std::min(expectedEdgeCount, MostReserved));
    for (std::size_t row = 0; row < rowCount; ++row) {
        for (int remaining = ReadInt(reader, indexToChar.size() + 1); remaining > 0; --remaining) {
            const std::uint16_t charIndex = ReadInt(reader, indexToChar.size());
            if (charIndex >= indexToChar.size()) {
                throw FormatError("A character index is out of range.");
            }
            const auto child = reader.Read<std::int32_t>();
            FlatGraph::RequireNode(child, nodeCount);
            table.Children.push_back({child, charIndex});
        }
        table.FirstChildForNode.push_back(static_cast<std::int32_t>(table.Children.size()));
    }
    return table;
}

ChildTable ReadChildren(std::u16string_view indexToChar, int nodeCount, BinaryReader& reader) {
    const auto totalChildCount = reader.Read<std::int32_t>();
    ChildTable table = ReadRows(indexToChar, nodeCount, nodeCount, reader, totalChildCount);
    if (std::ssize(table.Children) != totalChildCount) {
        throw FormatError("The child counts do not add up to the number of edges.");
    }
    return table;
}

} // namespace Lexiweft::YaleReader
