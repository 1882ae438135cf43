#pragma once

#include "dictionary/layouts/YaleGraph.h"

#include <ranges>
#include <string>
#include <vector>

namespace Lexiweft {

/// A read-only word graph whose keys carry lists of payloads and may be phrases. `MultiDawgBuilder` makes and loads it.
template <typename TPayload>
class MultiDawg {
public:
    using Payloads = Sequence<TPayload>;

    struct Phrase {
        Payloads Values;
        int WordsFound;
    };

    /// `payloads[k][n]` is the k-th payload of node n; the nodes with the longest lists have the lowest numbers.
    MultiDawg(YaleGraph graph, std::vector<std::vector<TPayload>> payloads)
        : _yaleGraph(std::move(graph)), _payloads(std::move(payloads)) {}

    int GetNodeCount() const { return _yaleGraph.NodeCount(); }
    /// The length of the longest list.
    int MaxPayloads() const { return static_cast<int>(_payloads.size()); }
    bool HasPayload(int node) const { return !_payloads.empty() && Holds(_payloads.front(), node); }

    Payloads GetPayloads(int node) const {
        return Payloads([this, node]() -> Walk<TPayload> {
            for (auto slot = _payloads.begin(); slot != _payloads.end() && Holds(*slot, node); ++slot) {
                co_yield (*slot)[node];
            }
        });
    }

    Payloads operator[](std::u16string_view key) const { return GetPayloads(_yaleGraph.FindNode(key)); }

    /// The keys that begin with the prefix and have payloads, in ascending order.
    Sequence<Entry<Payloads>> MatchPrefix(std::u16string_view prefix) const {
        return Sequence<Entry<Payloads>>([this, prefix = std::u16string(prefix)]() -> Walk<Entry<Payloads>> {
            std::u16string key = prefix;
            for (const int node : _yaleGraph.MatchPrefix(key, _yaleGraph.FindNode(prefix))) {
                if (HasPayload(node)) {
                    co_yield {key, GetPayloads(node)};
                }
            }
        });
    }

    /// Every path that takes its n-th character from the n-th set, those without payloads included.
    Sequence<Entry<Payloads>> MatchTree(std::vector<std::u16string> tree) const {
        return Sequence<Entry<Payloads>>(
            [this, paths = _yaleGraph.MatchTree(std::move(tree))]() -> Walk<Entry<Payloads>> {
                for (const auto& [key, node] : paths) {
                    co_yield {key, GetPayloads(node)};
                }
            });
    }

    /// The longest run of leading words that, joined by the separator, is a key with payloads. No more words are
    /// taken from the range than the graph can follow.
    Phrase MultiwordFind(std::ranges::input_range auto&& words, char16_t separator = u' ') const {
        int endNode = NoNode;
        int wordsFound = 0;
        int wordCount = 0;
        int node = _yaleGraph.RootNodeIndex();
        for (const std::u16string_view word : words) {
            node = _yaleGraph.Follow(node, word);
            ++wordCount;
            if (HasPayload(node)) {
                endNode = node;
                wordsFound = wordCount;
            }
            node = _yaleGraph.Follow(node, {&separator, 1});
            if (node == NoNode) {
                break;
            }
        }
        return {GetPayloads(endNode), wordsFound};
    }

private:
    static bool Holds(const std::vector<TPayload>& slot, int node) { return node >= 0 && node < std::ssize(slot); }

    YaleGraph _yaleGraph;
    std::vector<std::vector<TPayload>> _payloads;
};

} // namespace Lexiweft
