#include "engine/core/Paths.h"

#include <fstream>
#include <regex>

namespace glimmer {
namespace {

/// A line of a source file, with its path relative to src/.
struct Line {
    std::string File;
    int Number = 0;
    std::string Text;

    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* out) {
        *out << line.File << ":" << line.Number << ": " << line.Text;
    }
};

/// Every line of the sources under `folder` of src/ that matches `pattern`, but their includes.
std::vector<Line> LinesMatching(std::string_view folder, const std::regex& pattern) {
    const auto sources = Paths::ProjectFolder() / "src";
    std::vector<Line> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources / folder)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") {
            continue;
        }
        std::ifstream file(entry.path());
        int number = 0;
        for (std::string text; std::getline(file, text);) {
            ++number;
            if (!text.starts_with("#include") && std::regex_search(text, pattern)) {
                found.push_back({entry.path().lexically_relative(sources).string(), number, text});
            }
        }
    }
    return found;
}

/// A draw from the shared generator, or a shuffle that takes it by default.
constexpr char SharedDraws[] = R"(Random::Shared\b|\bShuffle\([^,()]*\))";

// A command reads the player, its own fields and the content, and draws from the player's seeded streams: what it
// must know of a manager comes in its fields, and a manager acts on its effects after the batch. So the device and a
// remote simulation that run it agree. The level files are content too.
TEST(CommandPurity, NoCommandReadsTheRegistryOrTheSharedGenerator) {
    EXPECT_THAT(LinesMatching("commands", std::regex(R"(ServiceLocator(?!::LevelData\b))")), testing::IsEmpty());
    EXPECT_THAT(LinesMatching("commands", std::regex(R"(Random::Shared\b)")), testing::IsEmpty());
}

// What the commands call of the player and the content draws from the player's streams as well: the swap that brings a
// turn's joker was once drawn in the content's tuning from the generator that the screens draw from.
TEST(CommandPurity, NeitherThePlayerNorTheContentDrawsFromTheSharedGenerator) {
    for (const char* folder : {"player", "content", "simulation"}) {
        EXPECT_THAT(LinesMatching(folder, std::regex(SharedDraws)), testing::IsEmpty()) << folder;
    }
}

TEST(CommandPurity, TheCheckFindsWhatItLooksFor) {
    const auto found = LinesMatching("commands", std::regex(R"(ServiceLocator::LevelData\b)"));
    EXPECT_THAT(found, testing::Contains(testing::Field(&Line::File, "commands/levels/WordLevelRules.cpp")));
    const auto shuffles = LinesMatching("ui", std::regex(SharedDraws));
    EXPECT_THAT(shuffles, testing::Contains(testing::Field(&Line::File, "ui/game/screen/Rendering.cpp")));
}

} // namespace
} // namespace glimmer
