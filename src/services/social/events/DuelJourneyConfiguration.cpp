/*
 * Reads an event's ladder from decoded JSON: the layouts, the boards, the revive costs and the
 * overrides. Parse takes the sections in a fixed order, and the list parsers pass their entries to
 * smaller parsers that report failure upwards. In the main lists one bad entry, however deep,
 * makes Parse return false. The boss and the overrides are lenient: a faulty boss section counts
 * as absent, and a faulty override list is cut short. Bot difficulties are looked up among the
 * player's templates, so GameState::Player must be set before a configuration that names them is
 * parsed.
 */
#include "services/social/events/DuelJourneyConfiguration.h"

#include "base/GameState.h"
#include "common/Parse.h"
#include "content/requirements/RequirementJson.h"
#include "engine/core/Logger.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DuelJourneyConfiguration"};

constexpr char BotDifficultyPrefix[] = "e_";

/// The entries of a list as objects; anything else in the list counts as a failing entry.
const Json* EntryObject(const Json& entry) {
    // The pointer leads into the given JSON, so it holds only as long as that does.
    return entry.is_object() ? &entry : nullptr;
}

std::optional<DuelJourneyConfiguration::SeedSource> ParseSeedSource(const Json& raw) {
    // The source is given by name or as a number in text: "EventId" and "0" both give EventId, "7"
    // gives a value without an enumerator, and a word such as "Other" gives nothing, which makes
    // Parse fail.
    const std::string text = SafeGetString(raw, "SeedSource");
    if (text == "EventId") {
        return DuelJourneyConfiguration::SeedSource::EventId;
    }
    if (const std::optional<int> number = TryParseInt(text)) {
        return static_cast<DuelJourneyConfiguration::SeedSource>(*number);
    }
    return std::nullopt;
}

} // namespace

// After a false result the sections behind the failing one have not been touched, so the fields
// are to be used only after true.
bool DuelJourneyConfiguration::Parse(const Json& raw) {
    const std::optional<SeedSource> seed = ParseSeedSource(raw);
    if (!seed) {
        Log.Error("Failed to parse SeedSource");
        return false;
    }
    seedSource = *seed;
    // The result is not checked, because an event may go without a boss.
    bossConfig = ParseBossConfig(SafeGetDict(raw, "BossConfig"));
    if (!ParseLevels(SafeGetList(raw, "Levels"), levels)) {
        return false;
    }
    if (!ParseBoards(SafeGetList(raw, "Boards"), boards)) {
        return false;
    }
    // Cleared here because ParseReviveCost appends to the member, whereas ParseLevels and
    // ParseBoards clear their own output.
    reviveCosts.clear();
    if (!ParseReviveCosts(SafeGetList(raw, "ReviveCosts"))) {
        return false;
    }
    overrideConfigs.clear();
    ParseOverrideConfigs(SafeGetList(raw, "OverrideConfigs"));
    return true;
}

std::optional<DuelJourneyConfiguration::BossConfig> DuelJourneyConfiguration::ParseBossConfig(const Json* raw) const {
    if (!raw) {
        return std::nullopt;
    }
    BossConfig boss;
    // MinValue is the fallback and doubles as the mark for a missing date, so a section that
    // really gave that date would be refused too.
    boss.firstEvent = SafeGetDateTime(*raw, "FirstEvent", DateTime::MinValue());
    if (boss.firstEvent == DateTime::MinValue()) {
        Log.Error("Failed to parse FirstEvent for BossConfig");
        return std::nullopt;
    }
    // Only -1 counts as missing, here and for the offset below. An offset of -1 can therefore not
    // be configured, while 0 is accepted.
    boss.recurSeconds = SafeGetInt(*raw, "RecurSeconds", -1);
    if (boss.recurSeconds == -1) {
        Log.Info("Failed to parse RecurSeconds for BossConfig");
        return std::nullopt;
    }
    boss.indexOffset = SafeGetInt(*raw, "IndexOffset", -1);
    if (boss.indexOffset == -1) {
        Log.Error("Failed to parse Offset for BossConfig");
        return std::nullopt;
    }
    return boss;
}

// Clears the output before anything can fail and then fills it in order. With three entries of
// which the second is bad, it returns false and leaves the first in the output. Parse gives up on
// that, while ParseOverrideConfig goes on with the one entry. An empty list succeeds with no
// levels; a missing one fails.
bool DuelJourneyConfiguration::ParseLevels(const Json* raw, std::vector<Level>& out) const {
    out.clear();
    if (!raw) {
        Log.Error("Failed to parse Levels");
        return false;
    }
    for (std::size_t index = 0; index < raw->size(); ++index) {
        Level level;
        const Json* entry = EntryObject((*raw)[index]);
        if (!entry || !ParseLevel(*entry, level)) {
            Log.Error("Failed to parse Level at index {}", index);
            return false;
        }
        out.push_back(std::move(level));
    }
    return true;
}

// Follows the same contract as ParseLevels: the output is cleared first, and on failure it keeps
// the boards before the bad one.
bool DuelJourneyConfiguration::ParseBoards(const Json* raw, std::vector<Board>& out) const {
    out.clear();
    if (!raw) {
        Log.Error("Failed to parse Boards");
        return false;
    }
    for (std::size_t index = 0; index < raw->size(); ++index) {
        Board board;
        const Json* entry = EntryObject((*raw)[index]);
        if (!entry || !ParseBoard(*entry, board)) {
            Log.Error("Failed to parse Board at index {}", index);
            return false;
        }
        out.push_back(std::move(board));
    }
    return true;
}

// A weight or a level count of 0 passes; a missing one becomes -1 and fails. On failure the level
// may be half filled, and the caller drops it.
bool DuelJourneyConfiguration::ParseLevel(const Json& raw, Level& level) const {
    level.pickChance = SafeGetInt(raw, "PickChance", -1);
    if (level.pickChance < 0) {
        Log.Error("Failed to parse PickChance for Level");
        return false;
    }
    level.numLevels = SafeGetInt(raw, "NumLevels", -1);
    if (level.numLevels < 0) {
        Log.Error("Failed to parse NumLevels for Level");
        return false;
    }
    // The list must be there but may be empty, which gives a level without bot difficulties.
    std::optional<std::vector<LevelBotDifficulty>> difficulties =
        ParseBotDifficulties(SafeGetList(raw, "BotDifficulties"));
    if (!difficulties) {
        Log.Error("Failed to parse BotDifficulties");
        return false;
    }
    level.botDifficulties = std::move(*difficulties);
    return true;
}

bool DuelJourneyConfiguration::ParseBoard(const Json& raw, Board& board) const {
    // Missing bounds become 0 and are no failure. The two are not compared with each other.
    board.minLevel = SafeGetInt(raw, "MinLevel", 0);
    board.maxLevel = SafeGetInt(raw, "MaxLevel", 0);
    std::optional<std::vector<BoardDifficulty>> difficulties =
        ParseBoardDifficulties(SafeGetList(raw, "BoardDifficulties"));
    if (!difficulties) {
        Log.Error("Failed to parse BoardDifficulties");
        return false;
    }
    board.boardDifficulties = std::move(*difficulties);
    return true;
}

std::optional<std::vector<DuelJourneyConfiguration::LevelBotDifficulty>>
DuelJourneyConfiguration::ParseBotDifficulties(const Json* raw) const {
    if (!raw) {
        Log.Error("Failed to parse BotDifficulties");
        return std::nullopt;
    }
    // Collected in a local list, so a failing entry discards the ones before it, unlike in
    // ParseLevels.
    std::vector<LevelBotDifficulty> difficulties;
    for (std::size_t index = 0; index < raw->size(); ++index) {
        const Json* entry = EntryObject((*raw)[index]);
        std::optional<LevelBotDifficulty> difficulty = entry ? ParseBotDifficulty(*entry) : std::nullopt;
        if (!difficulty) {
            Log.Error("Failed to parse BotDifficulty at index {}", index);
            return std::nullopt;
        }
        difficulties.push_back(*difficulty);
    }
    return difficulties;
}

std::optional<DuelJourneyConfiguration::LevelBotDifficulty>
DuelJourneyConfiguration::ParseBotDifficulty(const Json& raw) const {
    LevelBotDifficulty difficulty;
    difficulty.minLevel = SafeGetInt(raw, "MinLevel", 0);
    difficulty.maxLevel = SafeGetInt(raw, "MaxLevel", 0);
    std::string name = SafeGetString(raw, "BotDifficultyEtid");
    if (name.empty()) {
        Log.Error("Failed to parse BotDifficultyEtid");
        return std::nullopt;
    }
    // The template name may come with or without the prefix: "hard" becomes "e_hard", and "e_hard"
    // stays as it is.
    if (!name.starts_with(BotDifficultyPrefix)) {
        name = BotDifficultyPrefix + name;
    }
    // Without a player the lookup gives null, which fails like an unknown name and so fails the
    // level that holds the entry.
    const game::EntityTemplate* found =
        GameState::Player ? GameState::Player->GetEntityTemplateByNameThisIsExpensive(name) : nullptr;
    if (!found) {
        Log.Error("Failed to get BotDifficultyEtid: {}", name);
        return std::nullopt;
    }
    // The id is kept and not the pointer, so the configuration does not depend on how long the
    // template lives. It also spares later readers the costly lookup by name.
    difficulty.botDifficultyEtid = found->entity_template_id();
    return difficulty;
}

std::optional<std::vector<DuelJourneyConfiguration::BoardDifficulty>>
DuelJourneyConfiguration::ParseBoardDifficulties(const Json* raw) const {
    // Logs nothing, since ParseBoard reports the failure.
    if (!raw) {
        return std::nullopt;
    }
    std::vector<BoardDifficulty> difficulties;
    for (std::size_t index = 0; index < raw->size(); ++index) {
        const Json* entry = EntryObject((*raw)[index]);
        std::optional<BoardDifficulty> difficulty = entry ? ParseBoardDifficulty(*entry) : std::nullopt;
        if (!difficulty) {
            Log.Error("Failed to parse BoardDifficulty at index {}", index);
            return std::nullopt;
        }
        difficulties.push_back(std::move(*difficulty));
    }
    return difficulties;
}

std::optional<DuelJourneyConfiguration::BoardDifficulty>
DuelJourneyConfiguration::ParseBoardDifficulty(const Json& raw) const {
    BoardDifficulty difficulty;
    difficulty.pickChance = SafeGetInt(raw, "PickChance", -1);
    if (difficulty.pickChance < 0) {
        Log.Error("Failed to parse PickChance");
        return std::nullopt;
    }
    // Kept as text and checked only for being empty; an unknown word is not noticed here.
    difficulty.difficulty = SafeGetString(raw, "Difficulty");
    if (difficulty.difficulty.empty()) {
        Log.Error("Failed to parse Difficulty");
        return std::nullopt;
    }
    return difficulty;
}

// Appends to reviveCosts without clearing it, so a caller other than Parse must clear it first.
// After a failure the costs before the bad entry stay in the list.
bool DuelJourneyConfiguration::ParseReviveCosts(const Json* raw) {
    if (!raw) {
        Log.Error("Failed to parse ReviveCosts");
        return false;
    }
    for (std::size_t index = 0; index < raw->size(); ++index) {
        const Json* entry = EntryObject((*raw)[index]);
        if (!entry || !ParseReviveCost(*entry)) {
            Log.Error("Failed to parse ReviveCost at index {}", index);
            return false;
        }
    }
    return true;
}

bool DuelJourneyConfiguration::ParseReviveCost(const Json& raw) {
    ReviveCost cost;
    cost.minLevelLeft = SafeGetInt(raw, "MinLevelsLeft", 0);
    cost.maxLevelLeft = SafeGetInt(raw, "MaxLevelsLeft", 0);
    // Only the cost is required. An entry with just a CoinCost of 0 is stored with both bounds at
    // 0 and costs nothing, while one without a CoinCost reads as -1 and fails.
    cost.coinCost = SafeGetInt(raw, "CoinCost", -1);
    if (cost.coinCost < 0) {
        Log.Error("Failed to parse CoinCost");
        return false;
    }
    reviveCosts.push_back(cost);
    return true;
}

void DuelJourneyConfiguration::ParseOverrideConfigs(const Json* raw) {
    // Overrides are optional, so a missing list is neither logged nor a failure.
    if (!raw) {
        return;
    }
    for (const Json& entry : *raw) {
        ParseOverrideConfig(entry);
    }
}

void DuelJourneyConfiguration::ParseOverrideConfig(const Json& raw) {
    OverrideConfig config;
    if (raw.is_object()) {
        if (const Json* requirements = SafeGetList(raw, "Requirements")) {
            config.requirements = ParseRequirements(*requirements);
        }
        // A failing entry ends its list, keeping those before it.
        ParseLevels(SafeGetList(raw, "Levels"), config.levels);
        // Read even when the levels above failed, as the two lists do not depend on each other.
        ParseBoards(SafeGetList(raw, "Boards"), config.boards);
    }
    // Added even when the entry was no object or its lists failed, so overrideConfigs has one
    // element for each entry of the JSON list, at the same index.
    overrideConfigs.push_back(std::move(config));
}

} // namespace glimmer
