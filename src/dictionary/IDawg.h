#pragma once

#include "dictionary/Sequence.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace Lexiweft {

/// A word and what the dictionary holds for it.
template <typename TPayload>
using Entry = std::pair<std::u16string, TPayload>;

/// Draws an integer uniformly from [0, count).
using RandomSource = std::function<int(int count)>;

/// A word is present exactly when its payload is not the default.
template <typename TPayload>
bool IsPresent(const TPayload& payload) {
    return !(payload == TPayload{});
}

/// What every storage layout of a word graph answers. `Dawg` describes the operations.
template <typename TPayload>
class IDawg {
public:
    virtual ~IDawg() = default;

    virtual TPayload Item(std::u16string_view word) const = 0;
    virtual int GetLongestCommonPrefixLength(std::u16string_view word) const = 0;
    virtual Sequence<Entry<TPayload>> MatchPrefix(std::u16string_view prefix) const = 0;
    virtual Sequence<Entry<TPayload>> GetPrefixes(std::u16string_view key) const = 0;
    virtual int GetNodeCount() const = 0;
    virtual Entry<TPayload> GetRandomItem(const RandomSource& random) const = 0;
};

} // namespace Lexiweft
