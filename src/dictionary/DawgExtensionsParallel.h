#pragma once

#include "dictionary/DawgExtensions.h"
#include "dictionary/MultiDawgBuilder.h"
#include "dictionary/building/ParallelFor.h"

#include <map>
#include <vector>

/// Gives the same dictionaries as `DawgExtensions`, growing one trie for each first character on worker threads.
/// The key selector returns a string. Both selectors are called from several threads, and more than once for an item.
namespace Lexiweft::DawgExtensionsParallel {

/// `merge` makes the builder to return out of the edges of its root.
template <std::ranges::input_range Items, typename Key, typename Payload>
auto ToDawgBuilderParallel2(Items&& items, Key key, Payload payload, auto merge) {
    using Item = std::ranges::range_value_t<Items>;

    std::map<char16_t, std::vector<Item>> longItems;
    std::vector<Item> shortItems;
    for (auto&& item : items) {
        const auto& word = std::invoke(key, item);
        (word.size() > 1 ? longItems[word.front()] : shortItems).push_back(item);
    }

    typename Node<Selected<Items, Payload>>::Edges children;
    for (const auto& [firstChar, group] : longItems) {
        children.push_back({firstChar, nullptr});
    }
    const auto remainder = [&](const Item& item) { return std::u16string(std::invoke(key, item).substr(1)); };
    ParallelFor(children.size(), [&](std::size_t i) {
        const auto& group = std::as_const(longItems).at(children[i].Label);
        children[i].Child = DawgExtensions::ToDawgBuilder(group, remainder, std::ref(payload)).Root();
    });

    auto builder = merge(std::move(children));
    for (const Item& item : shortItems) {
        builder.Insert(std::invoke(key, item), std::invoke(payload, item));
    }
    return builder;
}

template <std::ranges::input_range Items, typename Key, typename Payload>
auto ToDawgBuilderParallel(Items&& items, Key key, Payload payload) {
    return ToDawgBuilderParallel2(items, std::move(key), std::move(payload),
                                  &DawgBuilder<Selected<Items, Payload>>::Merge);
}

auto ToDawgParallel(std::ranges::input_range auto&& items, auto key, auto payload) {
    return ToDawgBuilderParallel(items, std::move(key), std::move(payload)).BuildDawg();
}

/// `payloads` gives an item's payloads as a `std::vector`.
template <std::ranges::input_range Items, typename Key, typename Payloads>
auto ToMultiDawgBuilderParallel(Items&& items, Key key, Payloads payloads) {
    using TPayload = typename Selected<Items, Payloads>::value_type;
    const auto list = [&](const auto& item) { return PayloadList<TPayload>(std::invoke(payloads, item)); };
    return ToDawgBuilderParallel2(items, std::move(key), list, &MultiDawgBuilder<TPayload>::MergeMulti);
}

} // namespace Lexiweft::DawgExtensionsParallel
