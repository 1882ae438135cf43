#pragma once

#include "dictionary/io/BinaryReader.h"
#include "dictionary/layouts/FlatGraph.h"
#include "dictionary/layouts/Node.h"

namespace Lexiweft {

namespace PrefixMatcher {

/// The words at and below a node, which `word` spells: a word before its extensions, siblings in edge order.
template <typename TPayload>
Walk<Entry<TPayload>> MatchPrefix(const Node<TPayload>* node, std::u16string word) {
    const std::size_t prefixLength = word.size();
    // The edges still to be taken at each depth.
    std::vector<std::span<const typename Node<TPayload>::Edge>> pending;
    while (node) {
        if (node->HasPayload()) {
            co_yield {word, node->Payload()};
        }
        pending.push_back(node->Children());
        while (!pending.empty() && pending.back().empty()) {
            pending.pop_back();
        }
        if (pending.empty()) {
            break;
        }
        auto& edges = pending.back();
        word.resize(prefixLength + pending.size() - 1);
        word += edges.front().Label;
        node = edges.front().Child.get();
        edges = edges.subspan(1);
    }
}

} // namespace PrefixMatcher

/// The layout of linked nodes: what the builder hands out, and what files without a version are read into.
template <typename TPayload>
class OldDawg final : public IDawg<TPayload> {
public:
    explicit OldDawg(std::shared_ptr<const Node<TPayload>> root) : _root(std::move(root)) {}

    const Node<TPayload>& Root() const { return *_root; }
    const Node<TPayload>* FindNode(std::u16string_view word) const { return _root->FindNode(word); }

    TPayload Item(std::u16string_view word) const override {
        const Node<TPayload>* node = FindNode(word);
        return node ? node->Payload() : TPayload{};
    }

    int GetLongestCommonPrefixLength(std::u16string_view word) const override {
        const Node<TPayload>* node = _root.get();
        int length = 0;
        for (const char16_t c : word) {
            node = node->GetChild(c);
            if (!node) {
                break;
            }
            ++length;
        }
        return length;
    }

    Sequence<Entry<TPayload>> MatchPrefix(std::u16string_view prefix) const override {
        return Sequence<Entry<TPayload>>(
            [this, prefix = std::u16string(prefix)] { return PrefixMatcher::MatchPrefix(FindNode(prefix), prefix); });
    }

    int GetNodeCount() const override { return _root->GetRecursiveChildNodeCount(); }

    Sequence<Entry<TPayload>> GetPrefixes(std::u16string_view) const override { throw NotImplementedError(); }
    Entry<TPayload> GetRandomItem(const RandomSource&) const override { throw NotImplementedError(); }

private:
    std::shared_ptr<const Node<TPayload>> _root;
};

/// Reads the child numbers of one node of the old layout. Each must name one of the `nodesRead` nodes before it,
/// which rules out cycles, and no two may have the same label.
std::vector<int> ReadOldChildren(BinaryReader& reader, std::u16string_view labels, int nodesRead);

/// Reads the old layout from just after its node count.
template <typename TPayload>
std::unique_ptr<OldDawg<TPayload>> LoadOldDawg(BinaryReader& reader, int nodeCount,
                                               const PayloadReader<TPayload>& readPayload) {
    const auto rootIndex = reader.Read<std::int32_t>();
    FlatGraph::RequireNode(rootIndex, nodeCount);

    // The label belongs to the node: every edge into it carries the same one.
    std::u16string labels;
    while (std::ssize(labels) < nodeCount) {
        labels += reader.Read<char16_t>();
    }

    std::vector<std::shared_ptr<Node<TPayload>>> nodes;
    for (int i = 0; i < nodeCount; ++i) {
        typename Node<TPayload>::Edges edges;
        for (const int child : ReadOldChildren(reader, labels, i)) {
            edges.push_back({labels[child], nodes[child]});
        }
        nodes.push_back(std::make_shared<Node<TPayload>>(std::move(edges)));
        nodes.back()->SetPayload(readPayload(reader));
    }
    return std::make_unique<OldDawg<TPayload>>(nodes[rootIndex]);
}

} // namespace Lexiweft
