#pragma once

#include "dictionary/IDawg.h"

#include <algorithm>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

namespace Lexiweft {

/// One state of a word graph: a payload, and edges in the order they were added. A minimised graph shares its nodes
/// among several parents, so they are compared by identity.
template <typename TPayload>
class Node {
public:
    struct Edge {
        char16_t Label;
        std::shared_ptr<Node> Child;
    };

    /// At most one edge for each character. Nodes have few, so a scan beats a hash table.
    using Edges = std::vector<Edge>;

    Node() = default;
    explicit Node(Edges children) : _children(std::move(children)) {}
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Left to the members' destructors, a long word would take a stack frame for each of its characters.
    ~Node() {
        while (!_children.empty()) {
            const std::shared_ptr<Node> child = std::move(_children.back().Child);
            _children.pop_back();
            if (child.use_count() == 1) {
                std::ranges::move(child->_children, std::back_inserter(_children));
                child->_children.clear();
            }
        }
    }

    const TPayload& Payload() const { return _payload; }
    void SetPayload(TPayload payload) { _payload = std::move(payload); }
    bool HasPayload() const { return IsPresent(_payload); }

    bool HasChildren() const { return !_children.empty(); }
    std::span<const Edge> Children() const { return _children; }
    std::span<Edge> Children() { return _children; }

    Edges SortedChildren() const {
        Edges sorted = _children;
        std::ranges::sort(sorted, {}, &Edge::Label);
        return sorted;
    }

    /// Null when the node has no edge for `c`.
    const Node* GetChild(char16_t c) const {
        const auto edge = std::ranges::find(_children, c, &Edge::Label);
        return edge == _children.end() ? nullptr : edge->Child.get();
    }

    /// The node that the word leads to from this one, or null.
    const Node* FindNode(std::u16string_view word) const {
        const Node* node = this;
        for (auto c = word.begin(); c != word.end() && node; ++c) {
            node = node->GetChild(*c);
        }
        return node;
    }

    Node& GetOrAddEdge(char16_t c) {
        const auto edge = std::ranges::find(_children, c, &Edge::Label);
        if (edge != _children.end()) {
            return *edge->Child;
        }
        _children.push_back({c, std::make_shared<Node>()});
        return *_children.back().Child;
    }

    /// This node, then every node below it once, in depth-first order of discovery.
    std::vector<const Node*> GetAllDistinctNodes() const {
        std::vector<const Node*> nodes;
        std::unordered_set<const Node*> seen;
        std::vector<const Node*> pending{this};
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            if (seen.insert(node).second) {
                nodes.push_back(node);
                for (auto edge = node->_children.rbegin(); edge != node->_children.rend(); ++edge) {
                    pending.push_back(edge->Child.get());
                }
            }
        }
        return nodes;
    }

    /// Counts this node too.
    int GetRecursiveChildNodeCount() const { return static_cast<int>(GetAllDistinctNodes().size()); }

private:
    Edges _children;
    TPayload _payload{};
};

} // namespace Lexiweft
