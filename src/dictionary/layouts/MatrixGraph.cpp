/*
 * Loads a word graph into two dense matrices and walks it by indexing straight into them. The
 * constructor reads the character table first, because its size is the width of both matrices, and
 * refuses cycles last. Nodes numbered below the payload count have their rows in one matrix, the
 * others in the second; `RowOf` hides that split from the lookup, the traversal and the cycle
 * check. A node past the stored rows counts as a leaf.
 */
#include "dictionary/layouts/MatrixGraph.h"

#include "dictionary/layouts/YaleReader.h"

#include <algorithm>

namespace Lexiweft {
namespace {

/// A row takes as little as a byte in the file but a cell for every character in memory, so a small file could ask
/// for any amount. This allows 256 MB, some twenty times what a natural language needs.
constexpr std::size_t MaxCells = std::size_t{1} << 26;

} // namespace

MatrixGraph::MatrixGraph(BinaryReader& reader, int nodeCount, int rootNodeIndex, int payloadCount)
    : _nodeCount(nodeCount), _rootNodeIndex(rootNodeIndex), _payloadCount(payloadCount) {
    FlatGraph::RequireRoot(rootNodeIndex, nodeCount);
    _indexToChar = YaleReader::ReadCharacterTable(reader);
    _charToIndexPlusOne = CharToIndexPlusOneMap::Get(_indexToChar);
    _children1 = ReadChildren(reader);
    _children0 = ReadChildren(reader);
    RequireAcyclic();
}

MatrixGraph::Matrix MatrixGraph::ReadChildren(BinaryReader& reader) const {
    const std::size_t rowCount = reader.Read<std::uint32_t>();
    const std::size_t columnCount = _indexToChar.size();
    const ChildTable rows = YaleReader::ReadRows(_indexToChar, rowCount, _nodeCount, reader);
    // Dividing instead of multiplying keeps the test free of overflow: with 100 columns, at most
    // 671,088 rows pass. It has to come before the allocation below.
    if (columnCount > 0 && rowCount > MaxCells / columnCount) {
        throw FormatError("A child matrix is too large.");
    }

    Matrix matrix(rowCount * columnCount);
    for (std::size_t row = 0; row < rowCount; ++row) {
        for (int edge = rows.FirstChildForNode[row]; edge < rows.FirstChildForNode[row + 1]; ++edge) {
            // Cells start at 0, which means no edge, so child 0 has to be stored as 1.
            matrix[row * columnCount + rows.Children[edge].CharIndex] = rows.Children[edge].Index + 1;
        }
    }
    return matrix;
}

void MatrixGraph::RequireAcyclic() const {
    if (_indexToChar.empty()) {
        return;
    }
    // The nodes past the last row are leaves, however many of them the file claims.
    const int firstTrailingLeaf = _payloadCount + static_cast<int>(_children0.size() / _indexToChar.size());
    FlatGraph::RequireAcyclic(firstTrailingLeaf, [&](int node, const auto& visit) {
        for (const std::int32_t childPlusOne : RowOf(node)) {
            // An edge to a trailing leaf cannot close a cycle, and its number would overrun the
            // parent counts, which stop at `firstTrailingLeaf`.
            if (childPlusOne > 0 && childPlusOne <= firstTrailingLeaf) {
                visit(childPlusOne - 1);
            }
        }
    });
}

std::span<const std::int32_t> MatrixGraph::RowOf(int node) const {
    const bool hasPayload = node < _payloadCount;
    const std::span cells = hasPayload ? _children1 : _children0;
    // Widened before multiplying, so a large node number cannot overflow. With 3 payload nodes and
    // 4 columns, node 5 is row 2 of `_children0` and starts at cell 8. `NoNode` turns into a huge
    // offset and gets an empty row.
    const auto start = static_cast<std::uint64_t>(hasPayload ? node : node - _payloadCount) * _indexToChar.size();
    return start < cells.size() ? cells.subspan(start, _indexToChar.size()) : cells.first(0);
}

int MatrixGraph::GetChildIndexPlusOne(int node, char16_t c) const {
    const auto row = RowOf(node);
    const std::uint16_t columnPlusOne = _charToIndexPlusOne[c];
    return row.empty() || columnPlusOne == 0 ? 0 : row[columnPlusOne - 1];
}

int MatrixGraph::FindNode(std::u16string_view word) const {
    return FlatGraph::Follow(*this, _rootNodeIndex, word);
}

Sequence<int> MatrixGraph::MatchPrefix(std::u16string& text, int node) const {
    struct StackItem {
        int Node;
        std::ptrdiff_t NextColumn = 0;
    };

    return Sequence<int>([this, &text, node]() -> Walk<int> {
        co_yield node;

        std::vector<StackItem> stack{{node}};
        while (!stack.empty()) {
            StackItem& top = stack.back();
            const auto row = RowOf(top.Node);
            const auto cell = std::find_if(row.begin() + top.NextColumn, row.end(), std::identity{});
            if (cell != row.end()) {
                const std::ptrdiff_t column = cell - row.begin();
                // Saved before the push, which may reallocate the stack and leave `top` dangling.
                top.NextColumn = column + 1;
                text += _indexToChar[column];
                stack.push_back({*cell - 1});
                co_yield *cell - 1;
            } else {
                stack.pop_back();
                // The starting node added no character, so nothing is removed for it and the
                // caller's prefix stays whole.
                if (!stack.empty()) {
                    text.pop_back();
                }
            }
        }
    });
}

} // namespace Lexiweft
