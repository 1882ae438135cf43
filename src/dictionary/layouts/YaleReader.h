#pragma once

#include "dictionary/io/BinaryReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Lexiweft {

/// An edge: the node it leads to, and the position of its label in the character table.
struct YaleChild {
    std::int32_t Index;
    std::uint16_t CharIndex;
};

/// Every edge of a graph, grouped by parent.
struct ChildTable {
    /// Node n owns the positions from entry n up to entry n + 1; the last entry is the number of edges.
    std::vector<std::int32_t> FirstChildForNode{0};
    std::vector<YaleChild> Children;
};

namespace YaleReader {

inline std::uint16_t ReadInt(BinaryReader& reader, std::size_t countOfPossibleValues) {
    return countOfPossibleValues <= ValuesInOneByte ? reader.Read<std::uint8_t>() : reader.Read<std::uint16_t>();
}

std::u16string ReadCharacterTable(BinaryReader& reader);

/// Reads the edges of `rowCount` nodes, whose labels must lie in the table and whose targets below `nodeCount`.
ChildTable ReadRows(std::u16string_view indexToChar, std::size_t rowCount, int nodeCount, BinaryReader& reader,
                    std::size_t expectedEdgeCount = 0);

/// Reads the number of edges, then the edges of every node.
ChildTable ReadChildren(std::u16string_view indexToChar, int nodeCount, BinaryReader& reader);

} // namespace YaleReader
} // namespace Lexiweft
