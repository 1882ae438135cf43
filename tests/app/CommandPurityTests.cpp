#include "engine/core/Paths.h"
#include "player/RandomManager.h"
#include "support/game/PlayerTest.h"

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

/// A draw from the streams of the player that the game plays, rather than of the one that a command was given: its
/// random streams, its loot rolls, or a prize drawn for it.
constexpr char ActivePlayerDraws[] =
    R"((GameState::Player->|ActivePlayer\(\)(\.|->))(Random|Loot)\(\)|ChooseWinningPrize\(\*GameState::Player)";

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

// The active player's streams are drawn only by the commands, which reach the player through their context: a draw by a
// screen or a manager moves the saved stream without a command, so that a remote simulation running the same commands
// draws otherwise from then on.
TEST(CommandPurity, NothingOutsideTheCommandsDrawsFromTheActivePlayersStreams) {
    EXPECT_THAT(LinesMatching("", std::regex(ActivePlayerDraws)), testing::IsEmpty());
}

TEST(CommandPurity, TheCheckFindsWhatItLooksFor) {
    const auto found = LinesMatching("commands", std::regex(R"(ServiceLocator::LevelData\b)"));
    EXPECT_THAT(found, testing::Contains(testing::Field(&Line::File, "commands/levels/WordLevelRules.cpp")));
    const auto shuffles = LinesMatching("ui", std::regex(SharedDraws));
    EXPECT_THAT(shuffles, testing::Contains(testing::Field(&Line::File, "ui/game/screen/Rendering.cpp")));
    for (const char* draw : {"GameState::Player->Random().RollExclusive(0, 4)", "ActivePlayer().Random().RollRaw(x)",
                             "GameState::Player->Loot().Process(table)",
                             "ScratchCards::ChooseWinningPrize(*GameState::Player, Config())"}) {
        EXPECT_TRUE(std::regex_search(draw, std::regex(ActivePlayerDraws))) << draw;
    }
    EXPECT_FALSE(std::regex_search("context.Player.Random().RollExclusive(0, 4)", std::regex(ActivePlayerDraws)));
}

using CommandDrawsTest = test::PlayerTest;

// What a search of the text cannot see is found as it happens: a stream drawn through any object or accessor outside
// a command, or by a command from another record than the one it runs on, such as a copy of its player.
TEST_F(CommandDrawsTest, OnlyADrawByACommandFromThePlayerItRunsOnPasses) {
    glimmer::Player copy{game::Player(Record())};
    const struct {
        const char* what;
        glimmer::Player* runsOn;
        glimmer::Player& drawsFrom;
        bool reported;
    } draws[] = {{"a command's own player", &Player(), Player(), false},
                 {"a copy of the player, in a command", &Player(), copy, true},
                 {"the player, outside a command", nullptr, Player(), true},
                 {"a copy, outside a command", nullptr, copy, true}};
    for (const auto& draw : draws) {
        std::optional<CommandDraws> command;
        if (draw.runsOn) {
            command.emplace(draw.runsOn->Record());
        }
        draw.drawsFrom.Random().RollExclusive(0, 10);
        EXPECT_EQ(TookError("is drawn outside a command on its player"), draw.reported) << draw.what;
    }
}

} // namespace
} // namespace glimmer
