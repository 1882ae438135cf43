#pragma once

#include "dictionary/Errors.h"
#include "dictionary/IDawg.h"

#include <cstdint>
#include <vector>

/// What the layouts that number their nodes have in common.
namespace Lexiweft {

/// Stands for the end of a path that cannot be followed, and for the root of an empty graph.
inline constexpr int NoNode = -1;

namespace FlatGraph {

inline void RequireNode(int node, std::int64_t nodeCount) {
    if (node < 0 || node >= nodeCount) {
        throw FormatError("A node number is out of range.");
    }
}

inline void RequireRoot(int root, int nodeCount) {
    if (nodeCount < 0) {
        throw FormatError("The node count is negative.");
    }
    if (root != NoNode) {
        RequireNode(root, nodeCount);
    }
}

/// Refuses a graph whose words would never end. `forEachChild(node, visit)` visits children below `nodeCount`.
void RequireAcyclic(int nodeCount, const auto& forEachChild) {
    std::vector<int> parentsLeft(nodeCount);
    for (int node = 0; node < nodeCount; ++node) {
        forEachChild(node, [&](int child) { ++parentsLeft[child]; });
    }

    // Peel off the nodes that have no parent left. Those on a cycle always keep one.
    std::vector<int> peeled;
    peeled.reserve(nodeCount);
    for (int node = 0; node < nodeCount; ++node) {
        if (parentsLeft[node] == 0) {
            peeled.push_back(node);
        }
    }
    for (std::size_t i = 0; i < peeled.size(); ++i) {
        forEachChild(peeled[i], [&](int child) {
            if (--parentsLeft[child] == 0) {
                peeled.push_back(child);
            }
        });
    }
    if (std::ssize(peeled) != nodeCount) {
        throw FormatError("The word graph has a cycle.");
    }
}

/// The root, a node for each character that can be followed, then `NoNode` if one cannot.
Sequence<int> GetPath(const auto& graph, std::u16string_view word) {
    return Sequence<int>([&graph, word = std::u16string(word)]() -> Walk<int> {
        int node = graph.RootNodeIndex();
        co_yield node;
        for (auto c = word.begin(); c != word.end() && node != NoNode; ++c) {
            node = graph.GetChild(node, *c);
            co_yield node;
        }
    });
}

/// Where the word leads from the node, or `NoNode`.
int Follow(const auto& graph, int node, std::u16string_view word) {
    for (auto c = word.begin(); c != word.end() && node != NoNode; ++c) {
        node = graph.GetChild(node, *c);
    }
    return node;
}

} // namespace FlatGraph

/// A graph of numbered nodes, of which the first carry the payloads.
template <typename TPayload, typename Graph>
class FlatDawg : public IDawg<TPayload> {
public:
    TPayload Item(std::u16string_view word) const final { return GetPayload(_graph.FindNode(word)); }

    int GetLongestCommonPrefixLength(std::u16string_view word) const final {
        int nodes = 0;
        for (const int node : GetPath(word)) {
            nodes += node != NoNode;
        }
        return nodes - 1;
    }

    Sequence<Entry<TPayload>> MatchPrefix(std::u16string_view prefix) const final {
        return Sequence<Entry<TPayload>>([this, prefix = std::u16string(prefix)]() -> Walk<Entry<TPayload>> {
            const int start = _graph.FindNode(prefix);
            if (start == NoNode) {
                co_return;
            }
            std::u16string word = prefix;
            for (const int node : _graph.MatchPrefix(word, start)) {
                if (TPayload payload = GetPayload(node); IsPresent(payload)) {
                    co_yield {word, std::move(payload)};
                }
            }
        });
    }

    int GetNodeCount() const final { return _graph.NodeCount(); }

    Sequence<int> GetPath(std::u16string_view word) const { return _graph.GetPath(word); }

    TPayload GetPayload(int node) const {
        return node != NoNode && node < std::ssize(_payloads) ? _payloads[node] : TPayload{};
    }

protected:
    FlatDawg() = default;

    std::vector<TPayload> _payloads;
    Graph _graph;
};

} // namespace Lexiweft
