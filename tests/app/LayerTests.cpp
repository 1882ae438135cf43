#include "engine/core/Paths.h"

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

TEST(Layers, TheFloorIncludesNoFeatureServiceOrViewBeyondWhatIsLeft) {
    // The reports' own clients still read the account and the services, and the revenue the store's fields; no other
    // include may join them.
    const std::vector<Include> left = {
        {"base/analytics/QuillfenAnalyticsProvider.cpp", "services/ServiceCommand.h"},
        {"base/analytics/QuillfenAnalyticsProvider.cpp", "services/account/UserAccount.h"},
        {"base/logging/BugSnagManager.cpp", "services/account/UserAccount.h"},
        {"base/logging/BugSnagManager.cpp", "services/social/PlayerProfile.h"},
        {"base/logging/BugSnagManager.cpp", "services/social/ProfileManager.h"},
        {"base/logging/BugSnagManager.cpp", "services/social/SocialManager.h"},
        {"base/logging/LogSpooler.cpp", "services/storage/StorageManager.h"},
        {"base/logging/LogglyAppender.cpp", "services/ServiceCommand.h"},
        {"base/logging/LogglyAppender.cpp", "services/account/UserAccount.h"},
        {"base/logging/LogglyAppender.cpp", "services/trace/Trace.h"},
        {"base/startup/DependencyExecutors.cpp", "services/trace/Trace.h"},
        {"player/PlayerRevenue.cpp", "monetization/iap/IIAPManager.h"},
    };
    EXPECT_THAT(Includes([](const Include& include) {
                    return IsIn(include.File, {"base/", "player/"}) &&
                           IsIn(include.Target, {"game/", "meta/", "monetization/", "services/", "ui/"});
                }),
                testing::UnorderedElementsAreArray(left));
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
