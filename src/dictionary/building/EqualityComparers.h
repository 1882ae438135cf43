#pragma once

#include "dictionary/building/Serializer.h"
#include "dictionary/layouts/Node.h"

#include <algorithm>
#include <cstdint>
#include <functional>

namespace Lexiweft {

/// Says which payloads are the same, so that the words carrying them may share their endings.
template <typename Comparer, typename T>
concept EqualityComparer = requires(const Comparer& comparer, const T& value) {
    { comparer.Equals(value, value) } -> std::convertible_to<bool>;
    { comparer.GetHashCode(value) } -> std::convertible_to<std::size_t>;
};

/// The type's own `==`. A type without a `std::hash` works too, only more slowly.
struct DefaultEqualityComparer {
    template <typename T>
    bool Equals(const T& x, const T& y) const {
        return x == y;
    }

    template <typename T>
    std::size_t GetHashCode(const T& value) const {
        if constexpr (std::is_default_constructible_v<std::hash<T>>) {
            return std::hash<T>{}(value);
        } else {
            return 0;
        }
    }
};

/// Lists are equal when their elements are, in order. No list equals only no list.
template <typename T, EqualityComparer<T> ElementComparer = DefaultEqualityComparer>
class SequenceEqualityComparer {
public:
    explicit SequenceEqualityComparer(ElementComparer elementComparer = {})
        : _elementComparer(std::move(elementComparer)) {}

    bool Equals(const PayloadList<T>& x, const PayloadList<T>& y) const {
        if (!x || !y) {
            return !x && !y;
        }
        return std::ranges::equal(*x, *y, [this](const T& a, const T& b) { return _elementComparer.Equals(a, b); });
    }

    std::size_t GetHashCode(const PayloadList<T>& list) const {
        constexpr std::uint32_t Seed = 17;
        constexpr std::uint32_t Factor = 23;
        if (!list) {
            return 0;
        }
        std::uint32_t hash = Seed;
        for (const T& element : *list) {
            hash = hash * Factor + static_cast<std::uint32_t>(_elementComparer.GetHashCode(element));
        }
        return hash;
    }

private:
    ElementComparer _elementComparer;
};

/// Nodes are equal when their payloads are and their edges lead to the very same nodes, in whatever order they were
/// added. It serves a hash table as both its hash and its equality.
template <typename TPayload, EqualityComparer<TPayload> PayloadComparer>
class LevelBuilderEqualityComparer {
public:
    using NodePointer = std::shared_ptr<Node<TPayload>>;

    explicit LevelBuilderEqualityComparer(PayloadComparer payloadComparer)
        : _payloadComparer(std::move(payloadComparer)) {}

    bool operator()(const NodePointer& x, const NodePointer& y) const { return AreEqual(*x, *y); }
    std::size_t operator()(const NodePointer& node) const { return ComputeHashCode(*node); }

private:
    bool AreEqual(const Node<TPayload>& x, const Node<TPayload>& y) const {
        const auto isAlsoInY = [&](const auto& edge) { return y.GetChild(edge.Label) == edge.Child.get(); };
        return _payloadComparer.Equals(x.Payload(), y.Payload()) && x.Children().size() == y.Children().size() &&
               std::ranges::all_of(x.Children(), isAlsoInY);
    }

    std::size_t ComputeHashCode(const Node<TPayload>& node) const {
        std::size_t hash = _payloadComparer.GetHashCode(node.Payload());
        for (const auto& [label, child] : node.Children()) {
            // Multiplied, or two edges to one child, which is the common case, would cancel each other out.
            hash ^= std::hash<NodePointer>{}(child) * (2 * std::size_t{label} + 1);
        }
        return hash;
    }

    PayloadComparer _payloadComparer;
};

} // namespace Lexiweft
