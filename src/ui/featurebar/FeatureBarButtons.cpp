/*
 * Keeps one map of offers by slot for the whole run: features add to it or withdraw from it, and a
 * bar reads it when it makes its buttons.
 */
#include "ui/featurebar/FeatureBarButtons.h"

#include <map>
#include <stdexcept>

namespace glimmer::FeatureBarButtons {
namespace {

std::map<FeatureBarSlot, FeatureBarButton>& OfferedBySlot() {
    static std::map<FeatureBarSlot, FeatureBarButton> offered;
    return offered;
}

} // namespace

void Offer(FeatureBarButton button) {
    const FeatureBarSlot slot = button.Slot;
    // A taken slot keeps its first button, and the newcomer is refused.
    if (!OfferedBySlot().try_emplace(slot, std::move(button)).second) {
        throw std::logic_error(fmt::format("The feature bar's slot {} holds a button already", static_cast<int>(slot)));
    }
}

std::optional<FeatureBarButton> Withdraw(FeatureBarSlot slot) {
    auto node = OfferedBySlot().extract(slot);
    return node ? std::optional(std::move(node.mapped())) : std::nullopt;
}

std::vector<FeatureBarButton> Offered() {
    std::vector<FeatureBarButton> inOrder;
    for (const auto& [slot, button] : OfferedBySlot()) {
        // Copied, so the offers stay for a bar made later.
        inOrder.push_back(button);
    }
    return inOrder;
}

} // namespace glimmer::FeatureBarButtons
