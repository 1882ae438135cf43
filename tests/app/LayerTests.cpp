#include "engine/core/Paths.h"

#include <array>
#include <fstream>

namespace glimmer {
namespace {

/// An `#include "..."` of a source file, with both paths relative to src/.
struct Include {
    std::string File;
    std::string Target;

    bool operator==(const Include&) const = default;
    friend void PrintTo(const Include& include, std::ostream* out) { *out << include.File << ": " << include.Target; }
};

using Folders = std::initializer_list<std::string_view>;

bool IsIn(std::string_view path, Folders folders) {
    return std::ranges::any_of(folders, [&](std::string_view folder) { return path.starts_with(folder); });
}

/// Every include of the sources that `keep` holds to.
std::vector<Include> Includes(const std::function<bool(const Include&)>& keep) {
    const auto sources = Paths::ProjectFolder() / "src";
    constexpr std::string_view Directive = "#include \"";
    std::vector<Include> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") {
            continue;
        }
        std::ifstream file(entry.path());
        for (std::string line; std::getline(file, line);) {
            if (line.starts_with(Directive)) {
                const std::string target =
                    line.substr(Directive.size(), line.find('"', Directive.size()) - Directive.size());
                if (Include include{entry.path().lexically_relative(sources), target}; keep(include)) {
                    found.push_back(std::move(include));
                }
            }
        }
    }
    return found;
}

TEST(Layers, OnlyTheTopIncludesTheViews) {
    EXPECT_THAT(Includes([](const Include& include) {
                    return IsIn(include.Target, {"ui/"}) && !IsIn(include.File, {"app/", "ui/"});
                }),
                testing::IsEmpty());
}

TEST(Layers, NothingBelowTheTopIncludesIt) {
    EXPECT_THAT(Includes([](const Include& include) {
                    return IsIn(include.Target, {"app/"}) && !IsIn(include.File, {"app/", "main.cpp"});
                }),
                testing::IsEmpty());
}

TEST(Layers, TheFloorIncludesNoFeatureServiceOrView) {
    EXPECT_THAT(Includes([](const Include& include) {
                    return IsIn(include.File, {"base/", "player/"}) &&
                           IsIn(include.Target, {"game/", "meta/", "monetization/", "services/", "ui/"});
                }),
                testing::IsEmpty());
}

/// The rungs of the ladder, from the bottom: the low floor, the floor with the record's own folders, the features,
/// the views and the top. A source includes its own rung and those below; what lies outside src/ (the backend, which
/// only the top starts) is not on the ladder.
const std::array<std::vector<std::string_view>, 5> Ladder = {{
    {"common/", "dictionary/", "engine/", "platform/", "schema/"},
    {"base/", "player/", "content/", "events/", "simulation/", "commands/", "Precompiled.h"},
    {"game/", "meta/", "monetization/", "services/"},
    {"ui/"},
    {"app/", "main.cpp"},
}};
constexpr size_t Features = 2;

size_t RungOf(std::string_view path) {
    const auto rung = std::ranges::find_if(Ladder, [&](const std::vector<std::string_view>& folders) {
        return std::ranges::any_of(folders, [&](std::string_view folder) { return path.starts_with(folder); });
    });
    return static_cast<size_t>(rung - Ladder.begin());
}

TEST(Layers, EverySourceStandsOnARung) {
    EXPECT_THAT(Includes([](const Include& include) { return RungOf(include.File) == Ladder.size(); }),
                testing::IsEmpty());
}

TEST(Layers, EveryIncludePointsDownTheLadder) {
    // The one way up: a command still includes headers of the features whose records it changes (their rules and
    // tables, and some of their managers' declarations).
    const auto isCommandReadingItsFeature = [](const Include& include) {
        return IsIn(include.File, {"commands/"}) && RungOf(include.Target) == Features;
    };
    EXPECT_THAT(Includes([&](const Include& include) {
                    return RungOf(include.Target) < Ladder.size() && RungOf(include.Target) > RungOf(include.File) &&
                           !isCommandReadingItsFeature(include);
                }),
                testing::IsEmpty());
}

TEST(Layers, TheLowFloorIncludesOnlyItselfAndTheSchema) {
    const Folders LowFloor = {"common/", "dictionary/", "engine/", "platform/"};
    EXPECT_THAT(Includes([&](const Include& include) {
                    return IsIn(include.File, LowFloor) && !IsIn(include.Target, LowFloor) &&
                           !IsIn(include.Target, {"schema/"});
                }),
                testing::IsEmpty());
}

} // namespace
} // namespace glimmer
