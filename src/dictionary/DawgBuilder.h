#pragma once

#include "dictionary/Dawg.h"
#include "dictionary/building/LevelBuilder.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace Lexiweft {

/// Collects words in a trie and minimises it into a `Dawg`. The result shares the builder's nodes, so a builder that
/// has been built refuses further words with `std::logic_error`.
template <typename TPayload>
class DawgBuilder {
public:
    using NodeType = Node<TPayload>;

    DawgBuilder() : DawgBuilder(std::make_shared<NodeType>()) {}
    explicit DawgBuilder(std::shared_ptr<NodeType> root) : _root(std::move(root)) {}
    DawgBuilder(DawgBuilder&&) = default;
    DawgBuilder& operator=(DawgBuilder&&) = default;

    /// A builder whose root takes over tries that were grown elsewhere.
    static DawgBuilder Merge(typename NodeType::Edges children) {
        return DawgBuilder(std::make_shared<NodeType>(std::move(children)));
    }

    const std::shared_ptr<NodeType>& Root() const { return _root; }

    /// A later payload replaces an earlier one. Keys may come in any order; sorted strings are the fastest.
    template <CharSequence Key>
    void Insert(const Key& key, TPayload value) {
        if (_isMinimised) {
            throw std::logic_error("Words cannot be inserted after the dictionary has been built.");
        }
        if constexpr (String<Key>) {
            InsertLastPath(key, std::move(value));
        } else {
            DoInsert(*_root, key, std::move(value));
        }
    }

    std::optional<TPayload> TryGetValue(const CharSequence auto& key) const {
        const NodeType* node = _root->FindNode(EnumerableExtensions::AsString(key));
        return node && node->HasPayload() ? std::make_optional(node->Payload()) : std::nullopt;
    }

    Dawg<TPayload> BuildDawg();

    Dawg<TPayload> BuildDawg(EqualityComparer<TPayload> auto payloadComparer) {
        Minimise(std::move(payloadComparer));
        return Dawg<TPayload>(std::make_unique<OldDawg<TPayload>>(_root));
    }

    /// The same dictionary in the compact layout, which answers every query but cannot be saved.
    Dawg<TPayload> BuildYaleDawg();

protected:
    template <EqualityComparer<TPayload> Comparer>
    void Minimise(Comparer payloadComparer) {
        _isMinimised = true;
        _lastPath.clear();
        _lastKey.clear();
        LevelBuilder<TPayload, Comparer>(std::move(payloadComparer)).MergeEnds(*_root);
    }

private:
    void InsertLastPath(std::u16string_view key, TPayload value);

    static void DoInsert(NodeType& start, const CharSequence auto& key, TPayload value) {
        NodeType* node = &start;
        for (const char16_t c : key) {
            node = &node->GetOrAddEdge(c);
        }
        node->SetPayload(std::move(value));
    }

    std::shared_ptr<NodeType> _root;
    /// The node reached by each character of `_lastKey`, which spares the walk over a shared prefix.
    std::vector<NodeType*> _lastPath;
    std::u16string _lastKey;
    bool _isMinimised = false;
};

template <typename TPayload>
void DawgBuilder<TPayload>::InsertLastPath(std::u16string_view key, TPayload value) {
    const std::size_t shared = std::ranges::mismatch(key, _lastKey).in1 - key.begin();
    _lastPath.resize(shared);
    _lastKey = key;

    NodeType* node = shared == 0 ? _root.get() : _lastPath.back();
    for (const char16_t c : key.substr(shared)) {
        node = &node->GetOrAddEdge(c);
        _lastPath.push_back(node);
    }
    node->SetPayload(std::move(value));
}

template <typename TPayload>
Dawg<TPayload> DawgBuilder<TPayload>::BuildDawg() {
    return BuildDawg(DefaultEqualityComparer{});
}

template <typename TPayload>
Dawg<TPayload> DawgBuilder<TPayload>::BuildYaleDawg() {
    const Dawg<TPayload> dawg = BuildDawg();
    std::stringstream bytes;
    dawg.SaveAsYaleDawg(bytes, BuiltinTypeIO::GetWriter<TPayload>());
    return Dawg<TPayload>::Load(bytes);
}

extern template class DawgBuilder<bool>;

} // namespace Lexiweft
