#pragma once

#include "dictionary/DawgBuilder.h"

#include <functional>
#include <ranges>
#include <type_traits>

namespace Lexiweft {

/// What a selector gives for the items of a range.
template <typename Items, typename Selector>
using Selected = std::remove_cvref_t<std::invoke_result_t<Selector&, std::ranges::range_reference_t<Items>>>;

/// Builds from any range, given how to get an item's word and its payload. Of two items with one word the later wins.
namespace DawgExtensions {

template <std::ranges::input_range Items, typename Key, typename Payload>
DawgBuilder<Selected<Items, Payload>> ToDawgBuilder(Items&& items, Key key, Payload payload) {
    DawgBuilder<Selected<Items, Payload>> builder;
    for (auto&& item : items) {
        builder.Insert(std::invoke(key, item), std::invoke(payload, item));
    }
    return builder;
}

auto ToDawg(std::ranges::input_range auto&& items, auto key, auto payload) {
    return ToDawgBuilder(items, std::move(key), std::move(payload)).BuildDawg();
}

} // namespace DawgExtensions
} // namespace Lexiweft
