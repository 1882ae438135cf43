/*
 * Turns level and stage templates and the player's record into score updates for the social
 * service's boards, and reads the stage boards back to place other players on the world map. The
 * recording methods share one sending function, so the updates of a finished level leave as one
 * batch. The map takes two round trips, first the top of the boards of the stages around and then
 * the profiles of the players found there. Writing and reading meet in the stage board's
 * parameter, which both sides build with the same function, so a change to it must keep the two
 * alike.
 */
#include "game/leaderboards/GameLeaderboardManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "player/Player.h"
#include "services/social/LeaderboardManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"

#include <algorithm>

namespace glimmer {
namespace {

// The stage asked about is itself skipped, so at most 20 boards are queried. Around stage 3 they
// are 1, 2 and 4 to 13.
constexpr int StagesEitherSide = 10;
constexpr int PlayersPerStage = 5;

/// Levels are named as the device writes numbers, with its grouping.
LeaderboardParams Named(const char* key, int number) {
    return std::map<std::string, std::string>{{key, Culture::Current().Grouped(number)}};
}

/// A stage's board is one for every device, whatever its language, and the world map finds it under the same name:
/// plain digits, so that stage 1500 is "1500" and never "1,500" or "1.500".
LeaderboardParams StageNamed(int stage) {
    return std::map<std::string, std::string>{{"STAGE_NAME", std::to_string(stage)}};
}

// The result refers into the template passed in and lives no longer than it. The callers copy the
// id out at once.
const game::WordLevelReferenceComponent& LevelOf(const game::EntityTemplate& level) {
    if (!level.components().has_word_level_reference()) {
        throw std::invalid_argument(fmt::format("Template {} is not a word level", level.entity_template_id()));
    }
    return level.components().word_level_reference();
}

const game::WordStageComponent& StageOf(const game::EntityTemplate& stage) {
    if (!stage.components().has_word_stage()) {
        throw std::invalid_argument(fmt::format("Template {} is not a word stage", stage.entity_template_id()));
    }
    return stage.components().word_stage();
}

Task<bool> Record(std::vector<LeaderboardUpdate> updates) {
    co_return co_await ServiceLocator::Social->Leaderboards()->UpdateScores(std::move(updates));
}

} // namespace

Task<bool> GameLeaderboardManager::RecordLevelBegan(game::EntityTemplate levelEt) {
    const int levelId = LevelOf(levelEt).level_id();
    co_return co_await Record({{Leaderboard_LevelAttempt, 0, Named("LEVEL_NAME", levelId)}});
}

Task<bool> GameLeaderboardManager::RecordStageCompleted(game::EntityTemplate stageEt) {
    const int stageId = StageOf(stageEt).stage_id();
    co_return co_await Record({{Leaderboard_RecentStage, 0, StageNamed(stageId)}});
}

Task<bool> GameLeaderboardManager::RecordLevelCompleted(game::EntityTemplate level, int64_t durationInMilliseconds) {
    const int levelId = LevelOf(level).level_id();
    // The count is read from the record as it stands now, so a completion that is not yet booked
    // there is missing from the score sent.
    const int levelsCompleted = GameState::Player->Record().player_history().total_levels_completed();
    co_return co_await Record({
        {Leaderboard_HighestLevel, levelsCompleted, std::nullopt},
        {Leaderboard_RecentLevelGlobal, 0, std::nullopt},
        {Leaderboard_RecentLevel, 0, Named("LEVEL_NAME", levelId)},
        {Leaderboard_CompleteSpeed, durationInMilliseconds, Named("LEVEL_NAME", levelId)},
    });
}

Task<bool> GameLeaderboardManager::UpdateValidWordSubmittedAndProgressionScore() {
    const Player& player = *GameState::Player;
    const int wordsFound = player.Record().player_history().total_words_found();
    const int score = player.GetResourceValue(KnownETs::ScoreCurrency, ServiceLocator::Time->GameTime(), true);
    co_return co_await Record({
        {Leaderboard_WordSubmitted, wordsFound, std::nullopt},
        {Leaderboard_ProgressionScore, score, std::nullopt},
    });
}

Task<std::map<int, std::vector<std::shared_ptr<PlayerProfile>>>>
GameLeaderboardManager::FetchWorldMapAroundStage(int aroundStage) {
    std::map<int, std::vector<std::shared_ptr<PlayerProfile>>> result;
    std::vector<int> stages;
    for (int d = -StagesEitherSide; d <= StagesEitherSide; ++d) {
        // Only the lower side needs the bound at 1. The stages are pushed in ascending order,
        // which the merge of the answers further down relies on.
        if (d != 0 && (d > 0 || aroundStage + d >= 1)) {
            stages.push_back(aroundStage + d);
        }
    }
    std::vector<LeaderboardQuery> queries;
    for (const int stage : stages) {
        queries.push_back({.LeaderboardName = Leaderboard_RecentStage,
                           .LeaderboardParams = StageNamed(stage),
                           .QuerySize = PlayersPerStage,
                           .QueryType = LeaderboardQueryType::QueryTop});
    }
    const std::optional<LeaderboardAnswers> answers =
        co_await ServiceLocator::Social->Leaderboards()->PerformQuery(std::move(queries));
    // No answer at all gives an empty map, and no profiles are asked for.
    if (!answers) {
        co_return result;
    }
    // Each player stands past the highest stage on whose board they are found.
    std::vector<std::pair<int64_t, int>> stageOf;
    // Answers are keyed by the place of their query, which is also the place in `stages`, since
    // one query was pushed for each stage in the same order. A board without an answer is passed
    // over.
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const auto answer = answers->find(i);
        if (answer == answers->end()) {
            continue;
        }
        for (const int64_t playerId : answer->second.PlayerIds) {
            const auto known = std::ranges::find(stageOf, playerId, &std::pair<int64_t, int>::first);
            if (known != stageOf.end()) {
                // The stages ascend, so overwriting leaves the highest one: a player found on
                // boards 7 and 9 ends with 9.
                known->second = stages[i];
            } else {
                stageOf.emplace_back(playerId, stages[i]);
            }
        }
    }
    std::vector<int64_t> others;
    const int64_t me = GameState::Player->Id();
    for (const auto& [playerId, stage] : stageOf) {
        if (playerId != me) {
            others.push_back(playerId);
        }
    }
    const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(others);
    for (const auto& [playerId, stage] : stageOf) {
        // A player whose profile did not load is left off the map.
        if (const auto profile = profiles.find(playerId); profile != profiles.end() && playerId != me) {
            // A stage's board is written when that stage is completed, so a player whose highest
            // board is 9 is shown on stage 10.
            result[stage + 1].push_back(profile->second);
        }
    }
    co_return result;
}

} // namespace glimmer
