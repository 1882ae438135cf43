/*
 * Joins an array of payloads to a `YaleGraph`, with a node's number doubling as the index of its
 * payload. The constructor has to read in the file's order: the two numbers, the payloads, then
 * the graph's tables. Queries walk the graph for node numbers and turn those into payloads.
 */
#pragma once

#include "dictionary/layouts/YaleGraph.h"

#include <stdexcept>

namespace Lexiweft {

/// The compact layout, format version 2. Words are listed in ascending order of their code units.
template <typename TPayload>
class YaleDawg final : public FlatDawg<TPayload, YaleGraph> {
public:
    /// Reads the body that follows the file's header.
    YaleDawg(BinaryReader& reader, const PayloadReader<TPayload>& readPayload) {
        const auto nodeCount = reader.Read<std::int32_t>();
        const auto rootNodeIndex = reader.Read<std::int32_t>();
        this->_payloads = BinaryReaderExtensions::ReadArray(reader, readPayload);
        this->_graph = YaleGraph(reader, nodeCount, rootNodeIndex);
    }

    Sequence<Entry<TPayload>> GetPrefixes(std::u16string_view key) const override {
        return Sequence<Entry<TPayload>>([this, key = std::u16string(key)]() -> Walk<Entry<TPayload>> {
            std::size_t length = 0;
            // The path starts at the root, so `length` is 0 for the empty prefix and 2 at the node
            // that "ca" leads to in "cat".
            for (const int node : this->GetPath(key)) {
                if (TPayload payload = this->GetPayload(node); IsPresent(payload)) {
                    co_yield {key.substr(0, length), std::move(payload)};
                }
                ++length;
            }
        });
    }

    Entry<TPayload> GetRandomItem(const RandomSource& random) const override {
        if (this->_payloads.empty()) {
            throw std::out_of_range("The dictionary has no words.");
        }
        // Payload nodes are numbered first, so a number below the payload count picks one
        // directly.
        const int node = random(static_cast<int>(this->_payloads.size()));
        return {this->_graph.GetRandomWord(node, random), this->GetPayload(node)};
    }
};

} // namespace Lexiweft
