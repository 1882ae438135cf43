#include "support/Cramped.h"

#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

#include <algorithm>

namespace glimmer::test {

std::vector<std::string> CrampedLabels(const GameObject& within) {
    // The kit's caption size, the smallest that a text may shrink to; and a larger text, such as a title or a button's
    // caption, reads as cramped once it has lost more than a fifth of its own size. Rich text does not shrink.
    constexpr float Caption = 34;
    constexpr float SmallestShare = 0.8f;
    std::vector<std::string> cramped;
    for (const Ref<TextLabel>& label : within.GetComponentsInChildren<TextLabel>()) {
        const std::optional<float> fitted = label->FittedSize();
        if (!label->ActiveInHierarchy() || label->Text().empty() || !fitted) {
            continue;
        }
        const float size = label->Get<float>("size");
        if (label->Get<bool>("truncated")) {
            cramped.push_back(fmt::format("{} is cut short: {}", label->Path(), label->Text()));
        } else if (!label->Get<bool>("rich") &&
                   *fitted + 0.5f < std::max(std::min(size, Caption), SmallestShare * size)) {
            cramped.push_back(fmt::format("{} shrinks from {} to {}: {}", label->Path(), size, *fitted, label->Text()));
        } else if (label->BreaksAWord()) {
            cramped.push_back(fmt::format("{} breaks a word: {}", label->Path(), label->Text()));
        }
    }
    return cramped;
}

} // namespace glimmer::test
