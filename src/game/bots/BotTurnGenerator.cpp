/*
 * Plays one bot turn: sets a score to aim for, picks a slot and a word length, and has the word
 * manager find a word that comes close. GenerateTurn hands over to PlayTurn, which chooses the
 * word, waits until the turn is recorded, passes the result to the word manager and adds the
 * delay. Recording comes after choosing, because the command carries the word. Some content tables
 * are read with a round number that starts at 1 and others with an index that starts at 0, so the
 * two must not be mixed up.
 */
#include "game/bots/BotTurnGenerator.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "commands/match/BotCommands.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/tuning/Gated.h"
#include "game/bots/BotRandom.h"
#include "game/bots/BotWordManager.h"
#include "game/lobby/LevelMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/TurnRules.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/matches/Match.h"
#include "simulation/Enqueue.h"

namespace glimmer::BotTurnGenerator {
namespace {

constexpr int InstantDelaySeconds = 1;
constexpr int FastPlaybackDelaySeconds = 3;
constexpr int MaxDelayJitterSeconds = 4;

/// What the player is expected to score in a round that the statistics know nothing of.
constexpr int UsualRoundScore = 20;
constexpr int TargetJitter = 5;
// Counted from 0, so the early rounds are the first three.
constexpr int LastEarlyRoundIndex = 2;

constexpr int MinWordLength = 3;
constexpr int MaxFtueWordLength = 5;
constexpr int GiveUpBonusPercent = 35;
constexpr int ShortenByOnePercent = 60;

/// Both ends included.
int Between(int low, int high) {
    // The upper bound of Next is exclusive, hence the added 1. A range written upside down, such
    // as 5 to 2, becomes Next(5, 5), so the bounds never cross.
    return BotRandom().Next(low, std::max(low, high + 1));
}

// Draws 0 to 99, so 0 percent never succeeds and 100 percent always does.
bool Chance(int percent) {
    return BotRandom().Next(100) < percent;
}

// Every developer switch has to be read through this, or it would take effect in a release build.
bool IsSwitchedOn(bool developerSwitch) {
    return developerSwitch && !GameConstants::IsReleaseBuild();
}

int Variant(std::string_view experiment) {
    return GameState::Player->GetExperimentVariant(experiment);
}

// How many points

/// The player's score once both have played this round.
int ExpectedPlayerScore(const game::MatchGameState& state, int roundIndex) {
    const game::MatchGamePlayer& human = RequireMyPlayer(state);
    // If the player is a turn ahead of the bot, this round is already in the score. Otherwise the
    // player's average for the round is added: with 45 points and no average for this round, the
    // result is 45 + 20 = 65.
    const int humanTurns = GetNumTurnsForPlayer(state, human.player_id());
    if (humanTurns > GetNumTurnsForPlayer(state, RequireOpponentPlayer(state).player_id())) {
        return human.score();
    }
    const auto& averages = GameState::Player->Record().player_stats().average_score_by_round_index();
    return human.score() + (roundIndex < averages.size() ? averages[roundIndex] : UsualRoundScore);
}

// Draws the points that bring the bot's total to between two multiples of the player's expected
// score, then limits them to the round's share of the match bounds. With 60 points expected,
// multipliers 0.5 and 1.5 and a bot at 20, it draws from 10 to 69. With bounds of 40 and 80 and a
// weight of 0.5, the result is held between 20 and 40.
int JourneyTarget(const game::DuelJourneyBotTuning& tuning, int roundIndex, int expectedScore, int botScore) {
    const auto scale = [](int points, float factor) { return TruncateToInt(static_cast<float>(points) * factor); };
    const float weight = At(tuning.round_score_weight(), roundIndex);
    const int low = scale(tuning.min_match_score(), weight);
    const int high = scale(tuning.max_match_score(), weight);
    // The final 1 leaves out the upper multiple itself. If the range closes up, Between falls back
    // on its lower end.
    const int drawn = Between(scale(expectedScore, tuning.min_score_multiplier()) - botScore,
                              scale(expectedScore, tuning.max_score_multiplier()) - botScore - 1);
    return drawn < low ? low : std::min(drawn, high);
}

bool BeatsBotsTooOften(int desiredWinPercent) {
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    // Before the first game against a bot there is no rate, and this check also prevents a
    // division by zero. The comparison is strict: 3 wins in 4 games do not exceed 75 percent.
    return stats.bot_games_played() > 0 &&
           static_cast<float>(stats.bot_games_won()) / static_cast<float>(stats.bot_games_played()) >
               static_cast<float>(desiredWinPercent) / 100.0f;
}

// Which slot

std::vector<int> OpenSlots(const game::MatchGameState& state, const std::set<int>& playedSlots) {
    // Ascending order matters: the word search walks this list backwards to find the next lower
    // slot, and GetWordSlotIndex expects slot 0 at the front.
    std::vector<int> open;
    for (int slot = 0; slot < WordSlotCount(state); ++slot) {
        if (!playedSlots.contains(slot)) {
            open.push_back(slot);
        }
    }
    return open;
}

/// Drops the slots in which even a poor word would overshoot, from the highest down, but never the last one left.
void DropTooRichSlots(std::vector<int>& slots, const game::BotDifficultyTuning& tuning, int desiredPoints,
                      float roundMultiplier) {
    // Going downwards keeps the indices still to be visited valid after an erase. The index is
    // signed so that the loop can end below 0.
    for (auto i = std::ssize(slots) - 1; i >= 0 && slots.size() > 1; --i) {
        // A slot without an entry in the table is kept. With a minimum of 12 points and a
        // multiplier of 2, a slot is dropped when fewer than 24 points are wanted.
        const int* least = FindOrNull(tuning.sanity_min_points_per_word_slot(), slots[i]);
        if (least && RoundToInt(static_cast<float>(*least) * roundMultiplier) > desiredPoints) {
            slots.erase(slots.begin() + i);
        }
    }
}

// A weighted draw. With weights 1 and 3 the number drawn is 0 to 3: 0 picks the first slot, 1 to 3
// pick the second. The content counts slots from 1, hence the added 1 in the lookup.
int DrawSlot(const std::vector<int>& slots, const game::ZorbickBotWordSlotChance& chances) {
    const auto weightOf = [&](int slot) { return ValueOr(chances.word_slot_weights(), slot + 1); };
    int total = 0;
    for (const int slot : slots) {
        total += weightOf(slot);
    }
    int remaining = Between(0, total - 1);
    for (const int slot : slots) {
        remaining -= weightOf(slot);
        if (remaining < 0) {
            return slot;
        }
    }
    // Reached when the open slots have no weight between them, so the lowest one is taken. The
    // list must not be empty.
    return At(slots, 0);
}

// How long a word

/// Whether the bot gives up the bonus for full-length words, which it is still on course for.
bool ShouldSpoilBonus(const game::MatchGameState& state, const game::BotDifficultyTuning& tuning, bool botWin) {
    const std::int64_t botId = RequireOpponentPlayer(state).player_id();
    // Once the bonus is out of reach there is nothing to spoil, and the bot goes on using
    // full-length words.
    if (!IsZorbickPossible(state, botId)) {
        return false;
    }
    const bool isHumanOnCourse = IsZorbickPossible(state, RequireMyPlayer(state).player_id());
    // Before the bot's last turn, it may drop out early only if the player is already off course.
    // While the player can still get the bonus, the bot stays in the running.
    if (GetNumTurnsForPlayer(state, botId) + 1 != WordSlotCount(state)) {
        return !isHumanOnCourse && Chance(GiveUpBonusPercent);
    }
    if (tuning.zorbick_only_if_player_can() && !isHumanOnCourse) {
        return true;
    }
    // On the last turn the bot completes the bonus only if it is trying to win and the draw
    // succeeds as well. A bot that is not trying to win always gives it up here.
    return !(botWin && Chance(tuning.zorbick_chance_pct()));
}

int DesiredWordLength(const game::MatchGameState& state, const game::BotDifficultyTuning& tuning, int slot,
                      bool botWin) {
    const int length = WordSlotLength(state, slot);
    if (length <= MinWordLength) {
        return length;
    }
    if (state.is_ftue_match()) {
        // Keeps the bot easy in an FTUE match: slots of 7, 6 and 5 letters get words of at most 5,
        // 5 and 4.
        return length == BotWordManager::MaxWordLength ? MaxFtueWordLength : length - 1;
    }
    if (!ShouldSpoilBonus(state, tuning, botWin)) {
        return length;
    }
    // A slot of 4 always gives 3, since two letters fewer would fall below the shortest word. A
    // slot of 6 gives 5 in 60 percent of cases and 4 otherwise.
    return length - 1 == MinWordLength || Chance(ShortenByOnePercent) ? length - 1 : length - 2;
}

// How soon

int UsualDelay(std::int64_t botId) {
    const game::Player& record = GameState::Player->Record();
    const game::BotDelay* stored = FindOrNull(record.bot_delay_state().bot_delay_states(), botId);
    // Until the stored delay expires the bot keeps its pace, and neither the early-match delay nor
    // the sequence is looked at.
    if (stored && ToDateTime(stored->delay_expiration()) > GameTime::Now()) {
        return stored->delay_seconds();
    }
    const game::ZorbickBotDelayTuning& tuning = GetBotDelayTuning();
    // A delay of -1 in the content turns this special case off. The early delay is returned
    // without being stored.
    if (record.resolved_matches_size() < tuning.num_initial_matches() && tuning.initial_match_delay_seconds() != -1) {
        return tuning.initial_match_delay_seconds();
    }
    const auto& sequence = tuning.delay_sequence_seconds();
    // Content without delays to hand out has the bots answer at once, rather than not at all.
    if (sequence.empty()) {
        return 0;
    }
    // The index wraps around the sequence: 5 in a sequence of 4 gives position 1. In C++ a
    // negative index leaves a negative remainder, so -1 gives -1, which the next line turns into
    // 3.
    const int position = record.bot_delay_state().next_index() % sequence.size();
    const int delay = At(sequence, position < 0 ? position + sequence.size() : position);
    // The command is not awaited. The delay is returned at once, whatever becomes of the command.
    WrapErrors(Enqueue(SetBotDelayCommand::Create(
        {.BotId = botId, .DelaySeconds = delay, .TtlSeconds = tuning.bot_setting_ttl_seconds()})));
    return delay;
}

// The turn

const game::BotDifficultyTuning& DifficultyOf(const Match& match, const game::MatchGameState& state) {
    if (state.hard_bot_match_etid() > 0) {
        const auto& hardBot = ET::Require(state.hard_bot_match_etid()).components().bot_difficulty();
        // When none of the hard bot's tunings passes, the match falls back on its ordinary
        // difficulty.
        if (const auto* tuning = FirstPassing(hardBot.tuning())) {
            return *tuning;
        }
    }
    return GetBotDifficultyTuning(match.BotDifficultyEtid());
}

Target TargetOf(const Match& match, const game::MatchGameState& state, const game::BotDifficultyTuning& tuning,
                int roundIndex) {
    Target target = GetDesiredWordPoints(match, state, tuning, roundIndex);
    if (state.is_ftue_match()) {
        // Integer division rounds down, so 25 points become 12.
        target = {.DesiredPoints = target.DesiredPoints / 2, .BotWin = false};
    }
    // Comes last, so that the switch also overrides the FTUE rule above.
    if (IsSwitchedOn(DebugBotResult)) {
        target.BotWin = DebugBotWin;
    }
    return target;
}

float RoundMultiplier(const game::MatchGameState& state, int roundNumber) {
    // The first FTUE match ignores the board's multipliers. The others look them up by round
    // number, starting at 1.
    if (state.is_ftue_match() && state.ftue_match_index() == 0) {
        return 1.0f;
    }
    // A round that the board leaves out scores its letters 0, as the scoring does.
    return ValueOr(GetBoardComponent(state.board_etid()).turn_letter_multiplier(), roundNumber);
}

/// The turn without its delay. Changes nothing in the player.
BotTurn ChooseWord(const Match& match, const game::MatchGameState& state) {
    std::set<int> playedSlots;
    std::set<std::string> playedWords;
    for (const game::MatchGameStateTurn& turn : state.turns()) {
        // A match has two sides, so a turn that is not the player's is the bot's.
        if (turn.player_id() != GameState::Player->Id()) {
            playedSlots.insert(turn.word_slot_index());
            playedWords.insert(turn.word());
        }
    }
    // The bot fills one slot a turn, so two filled slots mean round 3. The target below takes the
    // same round as index 2.
    const int roundNumber = static_cast<int>(playedSlots.size()) + 1;
    const game::BotDifficultyTuning& tuning = DifficultyOf(match, state);
    const Target target = TargetOf(match, state, tuning, roundNumber - 1);
    const SlotChoice slot = GetWordSlotIndex(state, tuning, playedSlots, target, RoundMultiplier(state, roundNumber));

    BotWord word = ServiceLocator::BotWordManager->GetWord({
        .Locale = MatchLocaleOrDefault(state.locale()),
        .MatchId = match.UniqueId,
        .PlayedWords = std::move(playedWords),
        .OpenSlots = OpenSlots(state, playedSlots),
        .DesiredPoints = target.DesiredPoints,
        .AcceptablePointDeviation = ValueAt(tuning.acceptable_point_deviation_by_round(), roundNumber),
        .Board = GetBoardComponent(state.board_etid()),
        .Letters = DefaultLettersComponent(),
        .Difficulty = tuning,
        .RoundNumber = roundNumber,
        .GameState = state,
        .WordSlotIndex = slot.WordSlotIndex,
        .MaxLength = slot.DesiredWordLength,
    });
    // The slot comes from the word, not from the earlier choice, because the search may have moved
    // to a lower slot where the word's points were counted.
    return {.TurnScore = word.Points,
            .WordSlotIndex = word.WordSlotIndex,
            .Word = std::move(word.Word),
            .DebugText = fmt::format("Turn {} TryWin {} TargetScore {} ActualScore {}", roundNumber,
                                     target.BotWin ? "True" : "False", target.DesiredPoints, word.Points)};
}

// The parameters are taken by value on purpose: a coroutine keeps its own copies of them across
// the wait, while references could dangle once the caller has moved on.
Task<BotTurn> PlayTurn(Match match, game::MatchGameState state) {
    BotTurn turn = ChooseWord(match, state);
    const game::PlayerCommandResult recorded =
        co_await Enqueue(MatchBotTurnSubmitCommand::Create({.Word = turn.Word, .MatchId = match.UniqueId}));
    // The word manager holds a copy of the recent words, which would drift from the record without
    // this step. It needs the command's result, so it has to follow the wait.
    ServiceLocator::BotWordManager->OnBotTurnSubmit(MatchLocaleOrDefault(state.locale()),
                                                    recorded.match_bot_turn_submit_result());
    // Runs even when fast playback replaces its answer, because it may also store the bot's pace.
    const int delay = GetBotDelay(state, match.OpponentId());
    turn.BotTurnDelay = IsSwitchedOn(DebugFastPlayback) ? FastPlaybackDelaySeconds : delay;
    co_return turn;
}

} // namespace

// Not a coroutine itself: the references are copied into PlayTurn's parameters before this
// returns.
Task<BotTurn> GenerateTurn(const Match& match, const game::MatchGameState& gameState) {
    return PlayTurn(match, gameState);
}

int GetBotDelay(const game::MatchGameState& gameState, std::int64_t botId) {
    // These matches skip the usual pace altogether, so nothing is stored and no jitter is added.
    if (gameState.is_ftue_match() || gameState.high_score_event_id() > 0 || gameState.total_score_event_id() > 0 ||
        LevelMatchManager::IsUnlocked()) {
        return InstantDelaySeconds;
    }
    const int usual = UsualDelay(botId);
    // The jitter is not part of the stored pace: a pace of 30 seconds gives 30 to 34, drawn anew
    // each time.
    return usual + Between(0, MaxDelayJitterSeconds);
}

Target GetDesiredWordPoints(const Match& match, const game::MatchGameState& gameState,
                            const game::BotDifficultyTuning& botDifficultyTuning, int roundIndex) {
    const game::BotDifficultyTuning& tuning = botDifficultyTuning;
    const int expectedScore = ExpectedPlayerScore(gameState, roundIndex);
    const int botScore = RequireOpponentPlayer(gameState).score();
    if (match.IsDuelJourneyMatch()) {
        // BotWin keeps its default of false here, so win rates and experiments play no part in
        // these matches.
        return {.DesiredPoints = JourneyTarget(tuning.duel_journey_tuning(), roundIndex, expectedScore, botScore)};
    }

    bool botWin = BeatsBotsTooOften(GetDesiredWinRateAgainstBots(tuning.desired_win_rate_vs_bots()));
    const int floor = Between(tuning.min_turn_points().min(), tuning.min_turn_points().max());
    // In the early rounds the experiment replaces the decision based on the win rate rather than
    // adding to it.
    if (roundIndex <= LastEarlyRoundIndex && Variant(ExperimentNames::BotsAheadEarly) > 0) {
        botWin = Chance(tuning.bot_ahead_early_percent());
    }
    const int lead = botWin ? tuning.round_win_differential() : -tuning.round_loss_differential();
    // With 60 points expected, a lead of 10 and a bot at 45, the bot wants 25, or the floor if
    // that is higher. The jitter is added afterwards, giving 20 to 30, and can therefore take the
    // result up to 5 below the floor.
    const int points = std::max(expectedScore + lead - botScore, floor);
    return {.DesiredPoints = points + Between(-TargetJitter, TargetJitter), .BotWin = botWin};
}

int GetDesiredWinRateAgainstBots(int desiredWinRateTuning) {
    constexpr int PayerPercent = 50;
    constexpr int PayerGraceDays = 7;
    constexpr int FirstDayPercent = 90;
    constexpr int LaterDaysPercent = 75;
    constexpr int FlatPercent = 80;

    const Player& player = *GameState::Player;
    const int daysInstalled = (GameTime::Now() - ToDateTime(player.Record().install_date())).Days();
    const int payerVariant = Variant(ExperimentNames::WinRate02);
    // Tested before the other experiment, so it wins for a player in both. Variant 2 starts once
    // more than 7 days have passed. A lower percentage makes for tougher bots, since they try to
    // win as soon as the player's rate exceeds it.
    if ((payerVariant == 1 || (payerVariant == 2 && daysInstalled > PayerGraceDays)) &&
        player.GetTotalLifetimeSpendCents() > 0) {
        return PayerPercent;
    }
    switch (Variant(ExperimentNames::ClassicMatchesWinRate)) {
    case 1:
        return daysInstalled == 0 ? FirstDayPercent : LaterDaysPercent;
    case 2:
        return FlatPercent;
    default:
        return desiredWinRateTuning;
    }
}

SlotChoice GetWordSlotIndex(const game::MatchGameState& gameState, const game::BotDifficultyTuning& botDifficultyTuning,
                            const std::set<int>& playedSlots, Target target, float roundMultiplier) {
    std::vector<int> slots = OpenSlots(gameState, playedSlots);
    DropTooRichSlots(slots, botDifficultyTuning, target.DesiredPoints, roundMultiplier);

    // The shortest slot is not left for last.
    const bool takesFirstSlot = slots.size() == 2 && slots.front() == 0;
    // The two slots are counted after the rich ones are dropped: if 0, 3 and 4 are open and 4 is
    // too rich, slot 0 is taken without a draw. The weights are chosen by the number of turns
    // already played, so the first turn uses entry 0.
    const int slot =
        takesFirstSlot ? 0 : DrawSlot(slots, At(botDifficultyTuning.word_slot_weights_per_turn(), playedSlots.size()));
    return {.WordSlotIndex = slot,
            .DesiredWordLength = DesiredWordLength(gameState, botDifficultyTuning, slot, target.BotWin)};
}

} // namespace glimmer::BotTurnGenerator
