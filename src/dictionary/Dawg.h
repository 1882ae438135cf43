#pragma once

#include "dictionary/EnumerableExtensions.h"
#include "dictionary/IDawg.h"
#include "dictionary/building/Serializer.h"
#include "dictionary/io/BuiltinTypeIO.h"
#include "dictionary/io/FileFormat.h"
#include "dictionary/layouts/MatrixDawg.h"
#include "dictionary/layouts/OldDawg.h"
#include "dictionary/layouts/YaleDawg.h"

#include <memory>

namespace Lexiweft {

template <typename TPayload>
class DawgBuilder;

/// A read-only map from words to payloads, stored as a directed acyclic word graph. Words are UTF-16 and compared by
/// code unit; a word is present when its payload is not the default. Any number of threads may read at once.
template <typename TPayload>
class Dawg {
public:
    /// Reads a file in any of the three layouts, up to its last byte and no further. Without `readPayload` the
    /// payload type must be built in. Throws `FormatError` for a damaged file.
    static Dawg Load(std::istream& stream, PayloadReader<TPayload> readPayload = nullptr);

    /// The word's payload, or the default when it is absent.
    TPayload operator[](const CharSequence auto& word) const {
        return _dawg->Item(EnumerableExtensions::AsString(word));
    }

    /// How many leading characters can be followed in the graph, whether or not they end a word.
    int GetLongestCommonPrefixLength(const CharSequence auto& word) const {
        return _dawg->GetLongestCommonPrefixLength(EnumerableExtensions::AsString(word));
    }

    /// The words that begin with the prefix, each before its extensions.
    Sequence<Entry<TPayload>> MatchPrefix(const CharSequence auto& prefix) const {
        return _dawg->MatchPrefix(EnumerableExtensions::AsString(prefix));
    }

    /// The prefixes of the key that are words, shortest first. Only the Yale layout offers this.
    Sequence<Entry<TPayload>> GetPrefixes(const CharSequence auto& key) const {
        return _dawg->GetPrefixes(EnumerableExtensions::AsString(key));
    }

    int GetNodeCount() const { return _dawg->GetNodeCount(); }

    /// Any word may come up, though not with equal chance. Only the Yale layout offers this.
    Entry<TPayload> GetRandomItem(const RandomSource& random) const { return _dawg->GetRandomItem(random); }

    typename Sequence<Entry<TPayload>>::Iterator begin() const { return _dawg->MatchPrefix({}).begin(); }
    std::default_sentinel_t end() const { return {}; }

    /// Saves in the Yale layout, without flushing. Only a dictionary that was built, or read from the old layout,
    /// can be saved; any other throws `std::bad_cast`.
    void SaveTo(std::ostream& stream, const PayloadWriter<TPayload>& writePayload = nullptr) const;
    void SaveAsYaleDawg(std::ostream& stream, const PayloadWriter<TPayload>& writePayload = nullptr) const;
    void SaveAsMatrixDawg(std::ostream& stream, const PayloadWriter<TPayload>& writePayload = nullptr) const;

private:
    friend class DawgBuilder<TPayload>;

    using SaveBody = void (*)(const Node<TPayload>&, BinaryWriter&, const PayloadWriter<TPayload>&);

    explicit Dawg(std::unique_ptr<const IDawg<TPayload>> dawg) : _dawg(std::move(dawg)) {}

    static PayloadWriter<TPayload> GetStandardWriter() { return BuiltinTypeIO::GetWriter<TPayload>(); }
    void Save(std::ostream& stream, SaveBody saveBody, const PayloadWriter<TPayload>& writePayload) const;

    std::unique_ptr<const IDawg<TPayload>> _dawg;
};

template <typename TPayload>
Dawg<TPayload> Dawg<TPayload>::Load(std::istream& stream, PayloadReader<TPayload> readPayload) {
    if (!readPayload) {
        readPayload = BuiltinTypeIO::GetReader<TPayload>();
    }
    BinaryReader reader(stream);
    if (const auto firstWord = reader.Read<std::int32_t>(); firstWord != GetSignature()) {
        return Dawg(LoadOldDawg(reader, firstWord, readPayload));
    }
    switch (FormatVersion{reader.Read<std::int32_t>()}) {
    case FormatVersion::Matrix:
        return Dawg(std::make_unique<MatrixDawg<TPayload>>(reader, readPayload));
    case FormatVersion::Yale:
        return Dawg(std::make_unique<YaleDawg<TPayload>>(reader, readPayload));
    }
    throw FormatError("This file was produced by a more recent version of Lexiweft.");
}

template <typename TPayload>
void Dawg<TPayload>::SaveTo(std::ostream& stream, const PayloadWriter<TPayload>& writePayload) const {
    SaveAsYaleDawg(stream, writePayload ? writePayload : GetStandardWriter());
}

template <typename TPayload>
void Dawg<TPayload>::SaveAsYaleDawg(std::ostream& stream, const PayloadWriter<TPayload>& writePayload) const {
    Save(stream, &Serializer::SaveAsYaleDawg<TPayload>, writePayload);
}

template <typename TPayload>
void Dawg<TPayload>::SaveAsMatrixDawg(std::ostream& stream, const PayloadWriter<TPayload>& writePayload) const {
    Save(stream, &Serializer::SaveAsMatrixDawg<TPayload>, writePayload);
}

template <typename TPayload>
void Dawg<TPayload>::Save(std::ostream& stream, SaveBody saveBody, const PayloadWriter<TPayload>& writePayload) const {
    BinaryWriter writer(stream);
    writer.Write(GetSignature());
    const auto& nodes = dynamic_cast<const OldDawg<TPayload>&>(*_dawg);
    saveBody(nodes.Root(), writer, writePayload ? writePayload : GetStandardWriter());
}

// Plain word lists are compiled once, with the library's optimisation.
extern template class Dawg<bool>;

} // namespace Lexiweft
