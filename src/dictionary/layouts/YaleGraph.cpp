/*
 * Looks up, lists and samples the paths of a word graph held as one array of edges with row
 * offsets for its nodes. The constructor validates the tables once: strictly ascending labels let
 * `ClosestEdge` search by halves, and the absence of cycles lets the traversals and the climb in
 * `GetRandomWord` come to an end. A lookup goes from a character to its index in the character
 * table, then to an edge position, then to a child number. Listing descends with an explicit
 * stack, while sampling climbs from a node to its parents.
 */
#include "dictionary/layouts/YaleGraph.h"

#include <algorithm>
#include <stdexcept>

namespace Lexiweft {
namespace {

constexpr int NoEdge = -1;

/// The last edge whose label is not above `charIndex`, or else the first. Which half holds a letter is a coin toss
/// that the processor would keep losing, so the search selects instead of branching.
const YaleChild& ClosestEdge(std::span<const YaleChild> edges, int charIndex) {
    // `edges` must not be empty, since an edge is returned in any case. With labels 2, 5 and 9 and
    // a target of 5, the first step moves to 5 and leaves two edges; the second stays there
    // because 9 is above the target.
    const YaleChild* first = edges.data();
    for (std::size_t count = edges.size(); count > 1;) {
        const std::size_t half = count / 2;
        first += __builtin_unpredictable(first[half].CharIndex <= charIndex) ? half : 0;
        count -= half;
    }
    return *first;
}

} // namespace

YaleGraph::YaleGraph(BinaryReader& reader, int nodeCount, int rootNodeIndex) : _rootNodeIndex(rootNodeIndex) {
    FlatGraph::RequireRoot(rootNodeIndex, nodeCount);
    _indexToChar = YaleReader::ReadCharacterTable(reader);
    _charToIndexPlusOne = CharToIndexPlusOneMap::Get(_indexToChar);
    _table = YaleReader::ReadChildren(_indexToChar, nodeCount, reader);
    RequireSortedEdges();
    FlatGraph::RequireAcyclic(nodeCount, [this](int node, const auto& visit) {
        for (const YaleChild& child : ChildrenOf(node)) {
            visit(child.Index);
        }
    });
}

void YaleGraph::RequireSortedEdges() const {
    for (int node = 0; node < NodeCount(); ++node) {
        const auto edges = ChildrenOf(node);
        // Equal neighbours are refused too, so a node has at most one edge for a character.
        if (std::ranges::adjacent_find(edges, std::greater_equal{}, &YaleChild::CharIndex) != edges.end()) {
            throw FormatError("The edges of a node are not in ascending order.");
        }
    }
}

int YaleGraph::GetChildIndex(int node, char16_t c) const {
    const auto edges = ChildrenOf(node);
    if (edges.empty()) {
        return NoEdge;
    }
    // A character outside the table gives -1, which no label equals, so the comparison below turns
    // it into `NoEdge`.
    const int charIndex = _charToIndexPlusOne[c] - 1;
    const YaleChild& edge = ClosestEdge(edges, charIndex);
    // The span points into the child table, so the subtraction gives a position in the whole
    // table, not within the node's row.
    return edge.CharIndex == charIndex ? static_cast<int>(&edge - _table.Children.data()) : NoEdge;
}

int YaleGraph::GetChild(int node, char16_t c) const {
    const int edge = GetChildIndex(node, c);
    return edge < 0 ? NoNode : _table.Children[edge].Index;
}

int YaleGraph::Follow(int node, std::u16string_view word) const {
    return FlatGraph::Follow(*this, node, word);
}

Sequence<int> YaleGraph::MatchPrefix(std::u16string& text, int node) const {
    return Sequence<int>([this, &text, node]() -> Walk<int> {
        if (node == NoNode) {
            co_return;
        }
        co_yield node;

        // The edges still to be taken at each depth.
        std::vector pending{ChildrenOf(node)};
        while (!pending.empty()) {
            if (auto& edges = pending.back(); !edges.empty()) {
                const YaleChild edge = edges.front();
                // Advanced before the push below, which may reallocate `pending` and leave `edges`
                // dangling.
                edges = edges.subspan(1);
                text += _indexToChar[edge.CharIndex];
                pending.push_back(ChildrenOf(edge.Index));
                co_yield edge.Index;
            } else {
                pending.pop_back();
                if (!pending.empty()) {
                    text.pop_back();
                }
            }
        }
    });
}

// A depth-first search whose stack holds the root and a frame for each character matched so far.
// `text` has its full length from the start and is overwritten in place, so backtracking erases
// nothing. For the sets "ab" and "c" it tries "ac", then "bc". An empty tree yields the root with
// an empty text.
Sequence<Entry<int>> YaleGraph::MatchTree(std::vector<std::u16string> tree) const {
    struct Frame {
        int NodeIndex;
        std::size_t NextChoice = 0;
    };

    return Sequence<Entry<int>>([this, tree = std::move(tree)]() -> Walk<Entry<int>> {
        std::u16string text(tree.size(), u'\0');
        std::vector<Frame> stack{{_rootNodeIndex}};
        while (!stack.empty()) {
            const std::size_t position = stack.size() - 1;
            Frame& frame = stack.back();
            if (position == tree.size()) {
                co_yield {text, frame.NodeIndex};
                stack.pop_back();
            } else if (frame.NodeIndex == NoNode || frame.NextChoice == tree[position].size()) {
                stack.pop_back();
            } else {
                text[position] = tree[position][frame.NextChoice++];
                if (const int child = GetChild(frame.NodeIndex, text[position]); child != NoNode) {
                    stack.push_back({child});
                }
            }
        }
    });
}

std::u16string YaleGraph::GetRandomWord(int node, const RandomSource& random) const {
    std::u16string word;
    do {
        const std::vector<int> incoming = EdgesInto(node);
        if (incoming.empty()) {
            throw std::out_of_range("No edge leads to the node.");
        }
        const int edge = incoming.at(random(static_cast<int>(incoming.size())));
        word += _indexToChar[_table.Children[edge].CharIndex];
        node = OwnerOf(edge);
    } while (node != _rootNodeIndex);
    // The climb gathered the characters from last to first.
    std::ranges::reverse(word);
    return word;
}

std::vector<int> YaleGraph::EdgesInto(int node) const {
    std::vector<int> edges;
    for (int edge = 0; edge < std::ssize(_table.Children); ++edge) {
        if (_table.Children[edge].Index == node) {
            edges.push_back(edge);
        }
    }
    return edges;
}

int YaleGraph::OwnerOf(int edge) const {
    const auto& rows = _table.FirstChildForNode;
    // Finds the last row that starts at or before the edge. With row starts 0, 2, 2 and 5, edge 2
    // gives position 3 and so node 2; node 1, which has no edges, is passed over.
    return static_cast<int>(std::ranges::upper_bound(rows, edge) - rows.begin()) - 1;
}

} // namespace Lexiweft
