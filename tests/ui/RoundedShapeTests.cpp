#include "common/GameFile.h"
#include "engine/core/Paths.h"

#include <cctype>
#include <regex>
#include <set>

namespace glimmer {
namespace {

/// A plain `Rectangle` with corners rounded, where a layout makes one: the file, the line and the rounding.
struct RoundedRectangleFound {
    std::string File;
    int Line = 0;
    std::string Radius;
    bool operator==(const RoundedRectangleFound&) const = default;
};

/// `code` with its comments and the insides of its strings blanked out, its lines where they were.
std::string WithoutCommentsAndStrings(const std::string& code) {
    std::string bare = code;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t at = from; at < std::min(to, bare.size()); ++at) {
            if (bare[at] != '\n') {
                bare[at] = ' ';
            }
        }
    };
    for (std::size_t at = 0; at < code.size();) {
        if (code.compare(at, 2, "//") == 0) {
            const std::size_t end = std::min(code.find('\n', at), code.size());
            blank(at, end);
            at = end;
        } else if (code.compare(at, 2, "/*") == 0) {
            const std::size_t close = code.find("*/", at + 2);
            const std::size_t end = close == std::string::npos ? code.size() : close + 2;
            blank(at, end);
            at = end;
        } else if (code[at] == '"' || code[at] == '\'' || code[at] == '`') {
            std::size_t end = at + 1;
            while (end < code.size() && code[end] != code[at]) {
                end += code[end] == '\\' ? 2 : 1;
            }
            blank(at + 1, end);
            at = end + 1;
        } else {
            ++at;
        }
    }
    return bare;
}

bool IsNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
}

/// The text of the object that starts after the `{` at `open`, without that of the objects and groups inside it.
std::string OwnText(const std::string& bare, std::size_t open) {
    std::string own;
    int depth = 1;
    for (std::size_t at = open + 1; at < bare.size() && depth > 0; ++at) {
        depth += bare[at] == '{' ? 1 : bare[at] == '}' ? -1 : 0;
        if (depth == 1 && bare[at] != '{') {
            own += bare[at];
        }
    }
    return own;
}

/// What `radius` is bound to among an object's own properties; empty where it is not bound, or bound to zero.
std::string RadiusIn(const std::string& own) {
    static const std::regex Radius(R"re((^|[^\w.])radius\s*:\s*([^;\n]*))re");
    std::smatch found;
    if (!std::regex_search(own, found, Radius)) {
        return "";
    }
    std::string radius = found[2].str();
    radius.erase(radius.find_last_not_of(" \t") + 1);
    return radius == "0" ? "" : radius;
}

/// The plain rectangles among `types`, and the objects of `types` (such as a layout whose root is a plain rectangle),
/// that a layout rounds.
std::vector<RoundedRectangleFound> RoundedRectanglesIn(const std::string& file, const std::string& code,
                                                       const std::set<std::string>& types) {
    const std::string bare = WithoutCommentsAndStrings(code);
    static const std::regex Object(R"re(([\w.]+)\s*\{)re");
    std::vector<RoundedRectangleFound> found;
    for (std::sregex_iterator object(bare.begin(), bare.end(), Object), end; object != end; ++object) {
        const auto start = static_cast<std::size_t>(object->position());
        if (!types.contains((*object)[1].str()) || (start > 0 && IsNamePart(bare[start - 1]))) {
            continue;
        }
        const std::size_t open = start + static_cast<std::size_t>(object->length()) - 1;
        if (std::string radius = RadiusIn(OwnText(bare, open)); !radius.empty()) {
            const auto line = static_cast<int>(std::count(bare.begin(), bare.begin() + static_cast<long>(start), '\n'));
            found.push_back({file, line + 1, std::move(radius)});
        }
    }
    return found;
}

/// `Rectangle`, and the types of a layout whose root is one: a file's, named after it, and inline components'.
std::set<std::string> RectangleTypes(const std::vector<std::pair<std::string, std::string>>& layouts) {
    static const std::regex Root(R"re(^(?:\s*(?:import|pragma)\b[^\n]*\n|\s*\n)*\s*Rectangle\s*\{)re");
    static const std::regex Component(R"re(\bcomponent\s+(\w+)\s*:\s*Rectangle\s*\{)re");
    std::set<std::string> types{"Rectangle"};
    for (const auto& [name, code] : layouts) {
        const std::string bare = WithoutCommentsAndStrings(code);
        if (std::regex_search(bare, Root)) {
            types.insert(name);
        }
        for (std::sregex_iterator found(bare.begin(), bare.end(), Component), end; found != end; ++found) {
            types.insert((*found)[1].str());
        }
    }
    return types;
}

// In a window that scales the game by a fraction, a plain rectangle draws a line across each rounded end, where its
// corners meet its middle; the engine's `RoundedRectangle` draws the same shape without one.
TEST(RoundedShapes, NoLayoutRoundsAPlainRectangle) {
    std::vector<std::pair<std::string, std::string>> layouts;
    std::vector<std::string> files;
    const std::filesystem::path assets = Paths::ProjectFolder() / "assets";
    for (const auto& file : FileUtils::GatherFiles(assets)) {
        if (file.extension() == ".qml") {
            layouts.emplace_back(file.stem().string(), GameFile::ReadAllText(file));
            files.push_back(std::filesystem::relative(file, assets).string());
        }
    }
    ASSERT_GT(layouts.size(), 500U);
    const std::set<std::string> types = RectangleTypes(layouts);
    for (std::size_t index = 0; index < layouts.size(); ++index) {
        for (const auto& found : RoundedRectanglesIn(files[index], layouts[index].second, types)) {
            ADD_FAILURE() << found.File << ":" << found.Line << ": a plain rectangle with radius " << found.Radius
                          << ": make it a RoundedRectangle";
        }
    }
}

TEST(RoundedShapes, TheScanFindsARoundedRectangleOrALayoutRootedInOneByItsOwnRadius) {
    const std::vector<std::pair<std::string, std::string>> layouts{
        {"Pill", "import QtQuick\n// A pill.\nRectangle { color: \"red\" }"},
        {"Frame", "import QtQuick\nRoundedRectangle { radius: 4 }"},
        {"Panel", "import QtQuick\nItem {\n    component Band: Rectangle { height: 4 }\n}"}};
    const std::set<std::string> types = RectangleTypes(layouts);
    EXPECT_EQ(types, (std::set<std::string>{"Rectangle", "Pill", "Band"}));

    const std::string code = R"(Item {
    Rectangle { radius: height / 2; color: "#fff" }
    RoundedRectangle { radius: 8 }
    Rectangle { radius: 0 }
    Rectangle {
        anchors { fill: parent; margins: 4 }
        Rectangle { radius: 12 }
        border.width: 2
    }
    // Rectangle { radius: 3 }
    Text { text: "Rectangle { radius: 3 }" }
    Rectangle { property real radius2: 3 }
    Pill { radius: 6 }
    Pill { Item { radius: 6 } }
    Band {
        radius: 2
    }
    Frame { radius: 6 }
    Item.Rectangle { radius: 1 }
})";
    EXPECT_EQ(RoundedRectanglesIn("Shapes.qml", code, types),
              (std::vector<RoundedRectangleFound>{{"Shapes.qml", 2, "height / 2"},
                                                  {"Shapes.qml", 7, "12"},
                                                  {"Shapes.qml", 13, "6"},
                                                  {"Shapes.qml", 15, "2"}}));
}

} // namespace
} // namespace glimmer
