#pragma once

#include "dictionary/io/BinaryWriter.h"
#include "dictionary/io/FileFormat.h"
#include "dictionary/layouts/CharToIndexPlusOneMap.h"
#include "dictionary/layouts/Node.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

namespace Lexiweft {

/// The payload of a node while a multi-payload dictionary is built. A key may have an empty list, or none.
template <typename TPayload>
using PayloadList = std::optional<std::vector<TPayload>>;

/// Puts the nodes that carry a payload first.
struct NodeByPayloadComparer {
    template <typename TPayload>
    bool operator()(const Node<TPayload>* x, const Node<TPayload>* y) const {
        return x->HasPayload() && !y->HasPayload();
    }
};

/// Writes word graphs as file bodies. Every sort is stable, so the same graph always gives the same bytes.
namespace Serializer {

/// Writes what `YaleReader::ReadInt` reads.
inline void WriteInt(BinaryWriter& writer, std::size_t value, std::size_t numPossibleValues) {
    if (numPossibleValues <= ValuesInOneByte) {
        writer.Write(static_cast<std::uint8_t>(value));
    } else {
        writer.Write(static_cast<std::uint16_t>(value));
    }
}

/// The distinct nodes of a graph, numbered in a given order, and the parts of a file that follow from that order.
template <typename TPayload>
class NumberedNodes {
public:
    using NodeType = Node<TPayload>;
    using Nodes = std::span<const NodeType* const>;

    NumberedNodes(const NodeType& root, const auto& comesBefore) : _root(root), _allNodes(root.GetAllDistinctNodes()) {
        std::ranges::stable_sort(_allNodes, comesBefore);
        std::set<char16_t> labels;
        for (const NodeType* node : _allNodes) {
            _nodeIndex.emplace(node, _nodeIndex.size());
            _totalChildCount += node->Children().size();
            for (const auto& edge : node->Children()) {
                labels.insert(edge.Label);
            }
        }
        _allChars.assign(labels.begin(), labels.end());
        _charToIndexPlusOne = CharToIndexPlusOneMap::Get(_allChars);
    }

    Nodes All() const { return _allNodes; }

    /// The nodes at the front of `nodes` that have the property.
    static Nodes Leading(Nodes nodes, const auto& property) {
        return {nodes.begin(), std::ranges::find_if_not(nodes, property)};
    }

    void WriteCountAndRoot(BinaryWriter& writer) const {
        writer.WriteCount(_allNodes.size());
        writer.WriteCount(_nodeIndex.at(&_root));
    }

    /// Returns the nodes whose payloads were written.
    Nodes WritePayloads(BinaryWriter& writer, const PayloadWriter<TPayload>& writePayload) const {
        const Nodes nodes = Leading(_allNodes, &NodeType::HasPayload);
        BinaryWriterExtensions::WriteArray(
            writer, nodes, [&](BinaryWriter& to, const NodeType* node) { writePayload(to, node->Payload()); });
        return nodes;
    }

    void WriteChars(BinaryWriter& writer) const { BinaryWriterExtensions::WriteArray(writer, _allChars); }

    void WriteCharsAndChildren(BinaryWriter& writer) const {
        WriteChars(writer);
        writer.WriteCount(_totalChildCount);
        WriteChildrenNoLength(writer, _allNodes);
    }

    void WriteChildren(BinaryWriter& writer, Nodes nodes) const {
        writer.WriteCount(nodes.size());
        WriteChildrenNoLength(writer, nodes);
    }

private:
    void WriteChildrenNoLength(BinaryWriter& writer, Nodes nodes) const {
        for (const NodeType* node : nodes) {
            WriteInt(writer, node->Children().size(), _allChars.size() + 1);
            for (const auto& [label, child] : node->SortedChildren()) {
                WriteInt(writer, _charToIndexPlusOne[label] - 1, _allChars.size());
                writer.WriteCount(_nodeIndex.at(child.get()));
            }
        }
    }

    const NodeType& _root;
    std::vector<const NodeType*> _allNodes;
    std::unordered_map<const NodeType*, std::size_t> _nodeIndex;
    std::size_t _totalChildCount = 0;
    std::u16string _allChars;
    CharToIndexPlusOneMap _charToIndexPlusOne;
};

template <typename TPayload>
void SaveAsYaleDawg(const Node<TPayload>& root, BinaryWriter& writer, const PayloadWriter<TPayload>& writePayload) {
    writer.Write(static_cast<std::int32_t>(FormatVersion::Yale));
    const NumberedNodes nodes(root, NodeByPayloadComparer{});
    nodes.WriteCountAndRoot(writer);
    nodes.WritePayloads(writer, writePayload);
    nodes.WriteCharsAndChildren(writer);
}

template <typename TPayload>
void SaveAsMatrixDawg(const Node<TPayload>& root, BinaryWriter& writer, const PayloadWriter<TPayload>& writePayload) {
    writer.Write(static_cast<std::int32_t>(FormatVersion::Matrix));
    // Only nodes with children get a row, so they must lead both the nodes with a payload and those without.
    const NumberedNodes nodes(root, [](const auto* x, const auto* y) {
        return std::pair(x->HasPayload(), x->HasChildren()) > std::pair(y->HasPayload(), y->HasChildren());
    });
    nodes.WriteCountAndRoot(writer);
    const auto withPayload = nodes.WritePayloads(writer, writePayload);
    nodes.WriteChars(writer);
    for (const auto group : {withPayload, nodes.All().subspan(withPayload.size())}) {
        nodes.WriteChildren(writer, nodes.Leading(group, &Node<TPayload>::HasChildren));
    }
}

/// Lists are stored by column: every first payload, then every second one, and so on.
template <typename TPayload>
void SaveAsMultiDawg(BinaryWriter& writer, const Node<PayloadList<TPayload>>& root,
                     const PayloadWriter<TPayload>& writePayload) {
    const auto payloadCount = [](const auto* node) { return node->Payload() ? node->Payload()->size() : 0; };
    const NumberedNodes nodes(root, [&](const auto* x, const auto* y) { return payloadCount(x) > payloadCount(y); });
    nodes.WriteCountAndRoot(writer);

    const std::size_t slotCount = payloadCount(nodes.All().front());
    writer.WriteCount(slotCount);
    for (std::size_t slot = 0; slot < slotCount; ++slot) {
        BinaryWriterExtensions::WriteArray(
            writer, nodes.Leading(nodes.All(), [&](const auto* node) { return payloadCount(node) > slot; }),
            [&](BinaryWriter& to, const auto* node) { writePayload(to, (*node->Payload())[slot]); });
    }
    nodes.WriteCharsAndChildren(writer);
}

} // namespace Serializer
} // namespace Lexiweft
