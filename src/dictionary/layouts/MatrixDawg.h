#pragma once

#include "dictionary/io/BinaryReader.h"
#include "dictionary/io/BinaryWriter.h"
#include "dictionary/layouts/MatrixGraph.h"

namespace Lexiweft {

/// The layout that trades memory for speed, format version 1. Words are listed in ascending order of their code units.
template <typename TPayload>
class MatrixDawg final : public FlatDawg<TPayload, MatrixGraph> {
public:
    /// Reads the body that follows the file's header.
    MatrixDawg(BinaryReader& reader, const PayloadReader<TPayload>& readPayload) {
        const auto nodeCount = reader.Read<std::int32_t>();
        const auto rootNodeIndex = reader.Read<std::int32_t>();
        this->_payloads = BinaryReaderExtensions::ReadArray(reader, readPayload);
        this->_graph = MatrixGraph(reader, nodeCount, rootNodeIndex, static_cast<int>(this->_payloads.size()));
    }

    Sequence<Entry<TPayload>> GetPrefixes(std::u16string_view) const override { throw NotImplementedError(); }
    Entry<TPayload> GetRandomItem(const RandomSource&) const override { throw NotImplementedError(); }
    void SaveAsOldDawg(std::ostream&, const PayloadWriter<TPayload>&) const { throw NotImplementedError(); }
};

} // namespace Lexiweft
