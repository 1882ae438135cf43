#include "support/Labels.h"

#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

void SaveJourneyPicture(std::string_view name) {
    const char* folder = std::getenv("JOURNEY_PICTURES");
    if (!folder || !*folder) {
        return;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    std::filesystem::create_directories(file.parent_path());
    SavePicture(file.string() + ".png");
    // A picture taken again leaves no list of an earlier taking beside it.
    std::filesystem::remove(file.string() + ".cramped.txt");
    if (const std::vector<std::string> cramped = CrampedLabels(Scene::Root()); !cramped.empty()) {
        std::ofstream out(file.string() + ".cramped.txt");
        for (const std::string& line : cramped) {
            out << line << "\n";
        }
    }
}

void ExpectRoomy(const GameObject& within, std::string_view name) {
    SaveJourneyPicture(name);
    EXPECT_THAT(CrampedLabels(within), testing::IsEmpty()) << name;
}

} // namespace glimmer::test
