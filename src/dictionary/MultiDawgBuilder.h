/*
 * Collects keys with payload lists in the inherited trie and turns them into a read-only
 * `MultiDawg` by way of the file format. Building merges equal endings, writes the graph to memory
 * and loads it back, so built and loaded dictionaries go through the same reader. Saving and
 * loading must therefore keep the same order of fields.
 */
#pragma once

#include "dictionary/DawgBuilder.h"
#include "dictionary/MultiDawg.h"

#include <sstream>

namespace Lexiweft {

/// Builds, saves and loads a `MultiDawg`. Keys are inserted with their whole lists.
template <typename TPayload>
class MultiDawgBuilder : public DawgBuilder<PayloadList<TPayload>> {
    using Base = DawgBuilder<PayloadList<TPayload>>;

public:
    /// The bytes "MDWG".
    static constexpr std::int32_t Signature = 'M' | 'D' << 8 | 'W' << 16 | 'G' << 24;
    // Loading accepts exactly this number, so files with any other version are refused.
    static constexpr std::int32_t Version = 0;

    using Base::Base;

    static MultiDawgBuilder MergeMulti(typename Base::NodeType::Edges children) {
        return MultiDawgBuilder(std::make_shared<typename Base::NodeType>(std::move(children)));
    }

    /// The result shares nothing with the builder.
    MultiDawg<TPayload> BuildMultiDawg() {
        // Must precede saving, which writes the nodes as they are. It also closes the builder to
        // further inserts.
        FuseEnds();
        std::stringstream bytes;
        SaveTo(bytes);
        return LoadFrom(bytes);
    }

    void FuseEnds() { this->Minimise(SequenceEqualityComparer<TPayload>()); }

    /// Writes the graph as it stands: call `FuseEnds` first for a small file.
    void SaveTo(std::ostream& stream) const {
        BinaryWriter writer(stream);
        writer.Write(Signature);
        writer.Write(Version);
        // The writer handles one payload, not a whole list.
        Serializer::SaveAsMultiDawg(writer, *this->Root(), BuiltinTypeIO::GetWriter<TPayload>());
        writer.Flush();
    }

    static MultiDawg<TPayload> LoadFrom(std::istream& stream) {
        // Checked before the stream is touched, so a missing reader consumes no bytes.
        const PayloadReader<TPayload> readPayload = BuiltinTypeIO::TryGetReader<TPayload>();
        if (!readPayload) {
            throw std::invalid_argument("No built in reader found for type TPayload.");
        }
        return LoadFrom(stream, readPayload);
    }

    static MultiDawg<TPayload> LoadFrom(std::istream& stream, const PayloadReader<TPayload>& readPayload) {
        using BinaryReaderExtensions::ReadArray;

        BinaryReader reader(stream);
        if (reader.Read<std::int32_t>() != Signature) {
            throw FormatError("Invalid signature.");
        }
        if (reader.Read<std::int32_t>() != Version) {
            throw FormatError("Invalid version.");
        }
        const auto nodeCount = reader.Read<std::int32_t>();
        const auto rootNodeIndex = reader.Read<std::int32_t>();
        // The outer array runs over list positions and the inner ones over nodes. It is read in
        // its own statement because the graph's constructor continues from where the payloads end.
        auto payloads = ReadArray(reader, [&](BinaryReader& from) { return ReadArray(from, readPayload); });
        return {YaleGraph(reader, nodeCount, rootNodeIndex), std::move(payloads)};
    }
};

} // namespace Lexiweft
