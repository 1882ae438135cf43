#pragma once

#include <algorithm>
#include <cstddef>
#include <set>
#include <unordered_map>
#include <vector>

namespace glimmer {

/// An undirected graph with one node for each distinct value of T.
template <class T>
class Graph {
public:
    struct Node {
        T Data;
        /// The node's place in Nodes().
        size_t NodeIndex;
        /// Node indices, in the order in which the edges were added.
        std::vector<size_t> Neighbors;
    };

    /// Joins `data` to each of `neighbors`, creating the nodes that are new.
    void Add(const T& data, const std::vector<T>& neighbors) {
        const size_t node = NodeFor(data);
        for (const T& neighbor : neighbors) {
            const size_t other = NodeFor(neighbor);
            Link(other, node);
            Link(node, other);
        }
    }

    const std::vector<Node>& Nodes() const { return _nodes; }

    /// Cycles through the same set of nodes count as one. Follows every simple path, so keep the graph sparse.
    size_t CountCycles() const {
        std::set<Path> cycles;
        for (const Node& start : _nodes) {
            Path path{start.NodeIndex};
            FindCycles(path, cycles);
        }
        return cycles.size();
    }

private:
    using Path = std::vector<size_t>;

    size_t NodeFor(const T& data) {
        const auto [entry, isNew] = _uniqueNodes.try_emplace(data, _nodes.size());
        if (isNew) {
            _nodes.push_back({data, entry->second, {}});
        }
        return entry->second;
    }

    void Link(size_t from, size_t to) {
        std::vector<size_t>& neighbors = _nodes[from].Neighbors;
        if (std::ranges::find(neighbors, to) == neighbors.end()) {
            neighbors.push_back(to);
        }
    }

    void FindCycles(Path& path, std::set<Path>& cycles) const {
        for (const size_t next : _nodes[path.back()].Neighbors) {
            if (std::ranges::find(path, next) == path.end()) {
                path.push_back(next);
                FindCycles(path, cycles);
                path.pop_back();
            } else if (next == path.front() && path.size() > 2) {
                Path cycle = path;
                std::ranges::sort(cycle);
                cycles.insert(std::move(cycle));
            }
        }
    }

    std::vector<Node> _nodes;
    std::unordered_map<T, size_t> _uniqueNodes;
};

} // namespace glimmer
