/*
 * Derives a bot's statistics by arithmetic from the difference between its id and the player's, so
 * the same pair of ids gives the same rolls again. LoadBotStats turns away the player's own
 * profile and hands others to GenerateBotStats, which anchors games and scores to the player's
 * record and shifts them by the leagues between the two. The rolls stay fixed, but the results
 * move as that record or either league changes. GameState::Player is read without a check, so a
 * player must be loaded first.
 */
#include "game/bots/PlayerStatsGenerator.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "game/bots/FixedRoll.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"
#include "services/social/leagues/LeagueManager.h"

namespace glimmer::PlayerStatsGenerator {
namespace {

constexpr Logger Log{"PlayerStatsGenerator"};

constexpr int MinGamesPlayed = 10;
constexpr int MinGamesSpread = 10;
constexpr int GamesPerLeague = 20;
constexpr int MinGamesAhead = 2;
constexpr int GamesAheadSpread = 20;

constexpr int MinWinPercent = 55;
constexpr int MaxWinPercent = 65;
constexpr float DrawRate = 0.02f;

/// Keeps a spread from following the plain roll.
constexpr int SpreadFactor = 7;

/// How a bot's score lies around the player's, or around a typical one while the player has none.
struct ScoreModel {
    int PerLeague;
    int Spread;
    int Typical;
    int TypicalSpread;
};

constexpr ScoreModel AverageScore{.PerLeague = 10, .Spread = 40, .Typical = 170, .TypicalSpread = 30};
constexpr ScoreModel HighestScore{.PerLeague = 30, .Spread = 50, .Typical = 200, .TypicalSpread = 34};

// The unsigned difference may wrap; FixedRoll reads it back as signed and drops the sign, so ids 7
// and 10 are 3 apart either way round.
std::uint64_t IdDistance(const PlayerProfile& profile) {
    return static_cast<std::uint64_t>(profile.PlayerId) - static_cast<std::uint64_t>(GameState::Player->Id());
}

// A score of 0 counts as none yet, and the leagues are then left out. Otherwise, from an average
// of 150, a bot one league up at an id distance of 25 gets 150 + 10 + (175 % 40 - 20) = 155.
int RollScore(const PlayerProfile& profile, const ScoreModel& model, int playersScore) {
    if (playersScore == 0) {
        return model.Typical + RollSpread(profile, model.TypicalSpread);
    }
    return playersScore + model.PerLeague * GetLeagueModifier(profile) + RollSpread(profile, model.Spread);
}

const LeagueManager* LeagueService() {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    return leagues ? leagues->Service() : nullptr;
}

// While this is empty, both lookups in GetLeagueModifier use the same empty text and cancel out to
// 0.
std::string PlayersLeague() {
    const LeagueManager* service = LeagueService();
    return service && service->Me() ? service->CurrentLeague() : std::string();
}

int LeagueIndex(const std::string& league) {
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    return leagues ? leagues->GetLeagueIndex(league) : 0;
}

} // namespace

std::optional<game::PlayerStatistics> LoadBotStats(const PlayerProfile& profile) {
    if (profile.PlayerId == GameState::Player->Id()) {
        Log.Error("Trying to generate player statistics for player playing the game!");
        return std::nullopt;
    }
    return GenerateBotStats(profile);
}

game::PlayerStatistics GenerateBotStats(const PlayerProfile& profile) {
    const game::PlayerStatistics& own = GameState::Player->Record().player_stats();
    const int played = GetBotGamesPlayed(profile, own);
    const float winRate = static_cast<float>(RollRange(profile, MinWinPercent, MaxWinPercent)) / 100.0f;
    // Both counts round up, yet the losses stay above 0 because at least 10 games are played: 10
    // games at 65 percent give 7 won, 1 drawn and 2 lost.
    const int won = CeilToInt(winRate * static_cast<float>(played));
    const int drawn = CeilToInt(static_cast<float>(played) * DrawRate);

    game::PlayerStatistics stats;
    stats.set_games_played(played);
    stats.set_games_won(won);
    stats.set_games_lost(played - won - drawn);
    stats.set_average_score(RollScore(profile, AverageScore, own.average_score()));
    stats.set_highest_score(RollScore(profile, HighestScore, own.highest_score()));
    return stats;
}

int Roll(const PlayerProfile& profile, int range) {
    return FixedRoll(IdDistance(profile), range);
}

int RollSpread(const PlayerProfile& profile, int range) {
    return FixedRoll(SpreadFactor * IdDistance(profile), range) - range / 2;
}

int RollRange(const PlayerProfile& profile, int min, int max) {
    return min + Roll(profile, max - min + 1);
}

int GetBotGamesPlayed(const PlayerProfile& botProfile, const game::PlayerStatistics& playerStats) {
    const int least = MinGamesPlayed + Roll(botProfile, MinGamesSpread);
    const int ahead = MinGamesAhead + Roll(botProfile, GamesAheadSpread);
    // The floor matters when the bot sits lower: at a distance of 25, 5 games and two leagues down
    // come to 5 - 40 + 7 = -28, so the bot gets 10 + 5 = 15.
    return std::max(least, playerStats.games_played() + GamesPerLeague * GetLeagueModifier(botProfile) + ahead);
}

int GetLeagueModifier(const PlayerProfile& botProfile) {
    return LeagueIndex(GetBotLeague(botProfile)) - LeagueIndex(PlayersLeague());
}

std::string GetBotLeague(const PlayerProfile& profile) {
    const std::string league = PlayersLeague();
    const GameLeagueManager* leagues = ServiceLocator::Leagues.Get();
    return league.empty() || !leagues ? league : leagues->GetBotLeague(profile, league);
}

} // namespace glimmer::PlayerStatsGenerator
