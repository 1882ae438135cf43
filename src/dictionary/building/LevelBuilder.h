#pragma once

#include "dictionary/building/EqualityComparers.h"

#include <unordered_set>
#include <vector>

namespace Lexiweft {

/// Minimises a trie by merging its equal subtrees.
template <typename TPayload, EqualityComparer<TPayload> PayloadComparer>
class LevelBuilder {
public:
    explicit LevelBuilder(PayloadComparer comparer) : _comparer(std::move(comparer)) {}

    /// Works in place and bottom up: a node is compared only once its children have been replaced by their
    /// representatives, so children compare by identity. The stack is explicit because words may be of any length.
    void MergeEnds(Node<TPayload>& root) const {
        std::vector<LevelMap> levels;
        std::vector<StackFrame> stack{{root.Children()}};
        while (true) {
            if (const auto pending = stack.back().PendingEdges; !pending.empty()) {
                stack.push_back({pending.front().Child->Children()});
                continue;
            }
            const std::size_t level = stack.back().Level;
            stack.pop_back();
            if (stack.empty()) {
                return;
            }
            if (level == levels.size()) {
                levels.push_back(NewLevel());
            }

            StackFrame& parent = stack.back();
            auto& finished = parent.PendingEdges.front().Child;
            finished = *levels[level].insert(finished).first;
            parent.PendingEdges = parent.PendingEdges.subspan(1);
            parent.Level = std::max(parent.Level, level + 1);
        }
    }

private:
    using Comparer = LevelBuilderEqualityComparer<TPayload, PayloadComparer>;
    /// One representative for each distinct subtree of one height.
    using LevelMap = std::unordered_set<std::shared_ptr<Node<TPayload>>, Comparer, Comparer>;

    struct StackFrame {
        std::span<typename Node<TPayload>::Edge> PendingEdges;
        /// The node's height, as far as its finished children tell.
        std::size_t Level = 0;
    };

    LevelMap NewLevel() const { return LevelMap(0, _comparer, _comparer); }

    Comparer _comparer;
};

} // namespace Lexiweft
