/*
 * Reads one node's child list from the old layout, keeping the file's order and taking a zero or
 * negative count as no children.
 */
#include "dictionary/layouts/OldDawg.h"

namespace Lexiweft {

std::vector<int> ReadOldChildren(BinaryReader& reader, std::u16string_view labels, int nodesRead) {
    std::vector<int> children;
    std::u16string usedLabels;
    for (int remaining = reader.Read<std::int16_t>(); remaining > 0; --remaining) {
        const auto child = reader.Read<std::int32_t>();
        // This has to precede the `labels` lookup below, which does no range check of its own.
        FlatGraph::RequireNode(child, nodesRead);
        children.push_back(child);
        usedLabels += labels[child];
    }

    std::ranges::sort(usedLabels);
    if (std::ranges::adjacent_find(usedLabels) != usedLabels.end()) {
        throw FormatError("A node has two edges with the same character.");
    }
    return children;
}

} // namespace Lexiweft
