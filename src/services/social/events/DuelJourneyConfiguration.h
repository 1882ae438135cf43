#pragma once

#include "common/DateTime.h"
#include "common/Json.h"
#include "content/requirements/IGetRequirementsValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// How the ladder of one duel-journey event is generated: read from the JSON text in the event's scope, and never
/// changed after that. Nothing of it is saved with the player.
class DuelJourneyConfiguration {
public:
    /// Where the level generator's seed comes from. A number that no member has is kept as it is.
    enum class SeedSource : int32_t { EventId = 0 };

    /// The boss moves one step along the cast for every period since the event that started at `firstEvent`.
    struct BossConfig {
        DateTime firstEvent;
        int32_t recurSeconds = -1;
        int32_t indexOffset = -1;
    };

    /// A bot-difficulty template for the levels from `minLevel` to `maxLevel` (counted from 1; 0 or less: no end).
    struct LevelBotDifficulty {
        int32_t minLevel = 0;
        int32_t maxLevel = 0;
        int32_t botDifficultyEtid = 0;
    };

    /// One layout of the ladder, picked by weight. Its last level is the boss.
    struct Level {
        int32_t pickChance = -1;
        int32_t numLevels = -1;
        std::vector<LevelBotDifficulty> botDifficulties;
    };

    struct BoardDifficulty {
        int32_t pickChance = -1;
        std::string difficulty;
    };

    struct Board {
        int32_t minLevel = 0;
        int32_t maxLevel = 0;
        std::vector<BoardDifficulty> boardDifficulties;
    };

    /// The coins a revive costs while the levels left are within the bounds (`maxLevelLeft` 0: no upper bound).
    struct ReviveCost {
        int32_t minLevelLeft = 0;
        int32_t maxLevelLeft = 0;
        int32_t coinCost = -1;
    };

    /// Layouts for the players who meet the requirements.
    struct OverrideConfig {
        RequirementList requirements;
        std::vector<Level> levels;
        std::vector<Board> boards;
    };

    SeedSource seedSource = SeedSource::EventId;
    std::optional<BossConfig> bossConfig;
    std::vector<Level> levels;
    std::vector<Board> boards;
    std::vector<ReviveCost> reviveCosts;
    std::vector<OverrideConfig> overrideConfigs;

    /// Fills this from the decoded object; false at the first failure, with what was parsed before it kept.
    bool Parse(const Json& raw);

    std::optional<BossConfig> ParseBossConfig(const Json* raw) const;
    bool ParseLevels(const Json* raw, std::vector<Level>& out) const;
    bool ParseBoards(const Json* raw, std::vector<Board>& out) const;
    bool ParseLevel(const Json& raw, Level& level) const;
    bool ParseBoard(const Json& raw, Board& board) const;
    std::optional<std::vector<LevelBotDifficulty>> ParseBotDifficulties(const Json* raw) const;
    std::optional<LevelBotDifficulty> ParseBotDifficulty(const Json& raw) const;
    std::optional<std::vector<BoardDifficulty>> ParseBoardDifficulties(const Json* raw) const;
    std::optional<BoardDifficulty> ParseBoardDifficulty(const Json& raw) const;
    bool ParseReviveCosts(const Json* raw);
    bool ParseReviveCost(const Json& raw);
    void ParseOverrideConfigs(const Json* raw);
    void ParseOverrideConfig(const Json& raw);
};

} // namespace glimmer
