#pragma once

#include "dictionary/layouts/CharToIndexPlusOneMap.h"
#include "dictionary/layouts/FlatGraph.h"
#include "dictionary/layouts/YaleReader.h"

#include <span>
#include <string>
#include <vector>

namespace Lexiweft {

/// A word graph in flat tables, with each node's edges side by side and sorted by character.
class YaleGraph {
public:
    YaleGraph() = default;

    /// Reads the character table and the child table. Throws `FormatError` for a graph that is unsafe to walk, so
    /// that lookups need no checks of their own.
    YaleGraph(BinaryReader& reader, int nodeCount, int rootNodeIndex);

    int NodeCount() const { return static_cast<int>(_table.FirstChildForNode.size()) - 1; }
    int RootNodeIndex() const { return _rootNodeIndex; }
    bool IsLeaf(int node) const { return ChildrenOf(node).empty(); }

    /// The child-table position of the node's edge labelled `c`; negative when there is none.
    int GetChildIndex(int node, char16_t c) const;
    /// The node that this edge leads to, or `NoNode`.
    int GetChild(int node, char16_t c) const;
    int Follow(int node, std::u16string_view word) const;
    int FindNode(std::u16string_view word) const { return Follow(_rootNodeIndex, word); }
    Sequence<int> GetPath(std::u16string_view word) const { return FlatGraph::GetPath(*this, word); }

    /// The node and all below it, in the order of their words. `text` is extended to spell each as it is yielded.
    Sequence<int> MatchPrefix(std::u16string& text, int node) const;

    /// Every path from the root that takes its n-th character from the n-th set, with the node it reaches.
    Sequence<Entry<int>> MatchTree(std::vector<std::u16string> tree) const;

    /// Spells a path from the root to the node by climbing random edges. Each step scans the whole child table.
    /// Throws `std::out_of_range` on reaching a node that no edge leads to.
    std::u16string GetRandomWord(int node, const RandomSource& random) const;

private:
    std::span<const YaleChild> ChildrenOf(int node) const {
        const YaleChild* children = _table.Children.data();
        return {children + _table.FirstChildForNode[node], children + _table.FirstChildForNode[node + 1]};
    }

    void RequireSortedEdges() const;
    std::vector<int> EdgesInto(int node) const;
    int OwnerOf(int edge) const;

    int _rootNodeIndex = NoNode;
    std::u16string _indexToChar;
    CharToIndexPlusOneMap _charToIndexPlusOne;
    ChildTable _table;
};

} // namespace Lexiweft
