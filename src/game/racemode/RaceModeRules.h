#pragma once

#include "common/DateTime.h"
#include "schema/event_content.pb.h"
#include "schema/event_state.pb.h"

#include <cstdint>
#include <vector>

namespace glimmer {

class Random;
class RandomManager;

/// The rules of one race record at one moment: its tier, its round and the bots' scores. The bots never play: their
/// scores follow the passing of time and the player's own turns, and whether the player may win is drawn when the race
/// starts. The bots move only in a command, by draws from the player's race stream, so that every copy of the player
/// that runs the same commands races the same bots: rules given the player's streams settle the bots' end-of-race
/// scores as they read the round, and let time or a turn move the bots; rules without them only read.
class RaceModeRules {
public:
    enum class RoundState { NotStarted = 0, Active = 1, TimesUp = 2, OverLost = 3, OverWon = 4 };
    enum class BotDifficulty { Easy = 0, Medium = 1, Hard = 2, Extreme = 3 };

    /// A race is forgotten this long after its end.
    static constexpr double ForgottenAfterDays = 6.0;
    /// The winning bot reaches the goal this long before the race ends.
    static constexpr int BotWinsBeforeEndSeconds = 30 * 60;
    /// Time alone moves no bot before this.
    static constexpr int TimeProgressStartsAfterSeconds = 5 * 60;

    /// The player's stream that the bots' moves draw from.
    static constexpr char BotStream[] = "RaceModeBots";

    /// `config` may be null: then the race has no tier, a goal of 0 and no rewards. `draws`, the streams of the player
    /// that a command runs on, lets the bots move; without them the rules only read.
    RaceModeRules(game::RaceModeState& state, const game::RaceModeConfig* config, std::int64_t playerId, DateTime now,
                  RandomManager* draws = nullptr);

    game::RaceModeState& Record() const { return _state; }
    const game::RaceModeConfig* Config() const { return _config; }

    /// With the player's streams, settles the bots' end-of-race scores once the race is decided by the clock.
    RoundState GetRoundState();
    /// Whether the clock has decided the race and its bots' end-of-race scores are still to be settled.
    bool AwaitsEndScores() const;
    /// The tier at the record's index; a saved index that the content no longer has reads as the first tier. Null
    /// without a configuration or tiers.
    const game::RaceModeTier* GetTier() const;
    /// The index of `GetTier()`, or 0.
    int GetTierIndex() const;
    int GetGoalScore() const;
    int GetBotScoreRange() const;
    int GetPlayerWinChance() const;
    std::vector<game::Grant> GetRewards() const;
    int GetPlayerScore() const { return _state.score(); }
    /// The stored scores, with zeros for the bots that have none yet.
    std::vector<int> GetBotScores() const;
    int GetScore(std::int64_t playerId) const;
    /// From 0 for the leader; -1 for one who is not in the race.
    int GetCurrentRank(std::int64_t playerId) const;
    /// The low 32 bits of the first bot's id, or 1 without bots.
    int RoundRandomizer() const;
    /// The bot that is to win unless the player may, or -1 when none is (no bots, or a negative randomizer).
    int GetWinningBotIndex() const;
    DateTime GetBotWinsAt() const;
    BotDifficulty GetBotDifficulty(std::int64_t botId, int botIndex) const;
    static float GetBotScoreMultiplier(BotDifficulty difficulty);
    /// A bot's gain for one turn of the player.
    int GetBotTurnScore(BotDifficulty difficulty, int playerTurnScore, int botCurrentScore, Random& rand) const;

    // These move the bots; in rules that only read, a draw that they come to throws std::logic_error.

    /// Moves the bots toward a pace that reaches the goal less its range at the bots' winning time.
    void UpdateBotScoresForTimePassed();
    /// Moves the bots after a turn of the player that has already been added to the race's score.
    void CalculateBotScores(int playerTurnScore);
    /// Once a race: puts the winning bot past the goal if it is not there yet.
    void UpdateBotScoresAtRaceEnd();
    bool CheckIfBotWon() const;
    void SetPopupFinishedShown() { _state.set_shown_finished_popup(true); }

private:
    DateTime StartedAt() const;
    DateTime EndsAt() const;
    /// 0 for a score that the record holds beyond its bots.
    std::int64_t BotIdAt(int index) const;
    int RoundDurationSeconds() const { return _config ? _config->round_duration() : 0; }
    /// The round, and whether the clock decided it, which is when reading it settles the bots' end.
    RoundState JudgeRound(bool& byTheClock) const;
    /// Seeded from the player's race stream.
    Random Generator() const;

    game::RaceModeState& _state;
    const game::RaceModeConfig* _config;
    std::int64_t _playerId;
    DateTime _now;
    RandomManager* _draws;
};

} // namespace glimmer
