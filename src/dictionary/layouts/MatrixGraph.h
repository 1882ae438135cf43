#pragma once

#include "dictionary/layouts/CharToIndexPlusOneMap.h"
#include "dictionary/layouts/FlatGraph.h"

#include <span>
#include <string>
#include <vector>

namespace Lexiweft {

class BinaryReader;

/// A word graph with a dense row of children for each node that has any: an edge is followed without a search.
class MatrixGraph {
public:
    MatrixGraph() = default;

    /// Reads the character table and both matrices. Throws `FormatError` for a graph that is unsafe to walk.
    MatrixGraph(BinaryReader& reader, int nodeCount, int rootNodeIndex, int payloadCount);

    int NodeCount() const { return _nodeCount; }
    int RootNodeIndex() const { return _rootNodeIndex; }

    /// The child's number plus one, or 0 when the node has no edge labelled `c`.
    int GetChildIndexPlusOne(int node, char16_t c) const;
    int GetChild(int node, char16_t c) const { return GetChildIndexPlusOne(node, c) - 1; }
    int FindNode(std::u16string_view word) const;
    Sequence<int> GetPath(std::u16string_view word) const { return FlatGraph::GetPath(*this, word); }

    /// The node and all below it, in the order of their words. `text` is extended to spell each as it is yielded.
    Sequence<int> MatchPrefix(std::u16string& text, int node) const;

private:
    /// Row after row, a column for each character; a cell holds a child's number plus one.
    using Matrix = std::vector<std::int32_t>;

    Matrix ReadChildren(BinaryReader& reader) const;
    void RequireAcyclic() const;
    /// Empty for a node without children.
    std::span<const std::int32_t> RowOf(int node) const;

    int _nodeCount = 0;
    int _rootNodeIndex = NoNode;
    int _payloadCount = 0;
    std::u16string _indexToChar;
    CharToIndexPlusOneMap _charToIndexPlusOne;
    /// The rows of the nodes that carry a payload.
    Matrix _children1;
    /// The rows of the other nodes.
    Matrix _children0;
};

} // namespace Lexiweft
