/*
 * Gives bots a greeting for players who have hardly met them. A scheduled match gets its line up
 * front, while a match under way gets it attached to the bot's next move; both paths share the
 * same newcomer test and the same draw.
 */
#include "game/bots/BotQuipManager.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "game/bots/BotRandom.h"
#include "player/Player.h"
#include "services/matches/MatchMessages.h"

namespace glimmer::BotQuipManager {
namespace {

constexpr int GreetingCount = 10;
constexpr int MaxMatchesToBeGreeted = 1;
constexpr float SilenceChance = 0.100000024f;
constexpr int SecondsBeforeMove = 35;

// Both counts must be at most 1: the player's bot matches overall and those against this bot.
bool IsNewTo(std::int64_t botId) {
    const Player& player = *GameState::Player;
    return player.Record().bot_match_count() <= MaxMatchesToBeGreeted &&
           player.GetCounterValue(fmt::format("BotMatches-{}", botId)) <= MaxMatchesToBeGreeted;
}

/// Empty when the bot stays silent, which it never does in the player's first match.
std::string DrawGreeting() {
    const std::string key = fmt::format("bot_greeting_{}", BotRandom().Next(1, GreetingCount + 1));
    // A roll of 0.05 means silence, unless the player has started at most one match.
    const bool speaks =
        BotRandom().NextFloat(0, 1) > SilenceChance || GameState::Player->GetCounterValue("MatchesStarted") <= 1;
    // A key absent from the localization sheet also gives an empty text, so no raw key reaches the
    // chat.
    return speaks && Loc::HasKey(LocalizationSheet::General, key) ? Loc::alize(key) : std::string();
}

bool HasOpponentSpoken(const Match& match) {
    return std::ranges::any_of(match.ChatMessages,
                               [](const MatchUserMessage& line) { return line.SentBy != GameState::Player->Id(); });
}

} // namespace

std::string GetInitialBotChat(const ScheduledBotMatch& match) {
    return IsNewTo(match.OpponentId) ? DrawGreeting() : std::string();
}

void AddBotChat(NextBotMove& botTurn, const Match& match) {
    // Any message not sent by the player counts as spoken, so a greeting already in the chat is
    // not followed by a second.
    if (!IsNewTo(match.OpponentId()) || match.TurnCount() > 1 || HasOpponentSpoken(match)) {
        return;
    }
    if (std::string greeting = DrawGreeting(); !greeting.empty()) {
        // With a turn delay of 50 the line appears at 15, which is 35 seconds ahead of the move.
        botTurn.Chat = {.Text = std::move(greeting), .DelaySeconds = botTurn.BotTurnDelay - SecondsBeforeMove};
    }
}

} // namespace glimmer::BotQuipManager
