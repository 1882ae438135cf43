#pragma once

#include "game/MatchKind.h"
#include "services/matches/Match.h"

namespace glimmer {

struct NewMatchRequest {
    std::string Format = FormatConfiguration::DefaultName;
    int32_t Stakes = 0;
    /// Empty for the device's.
    std::string Locale;
    bool ForceBotMatch = false;
    /// Counts only together with `ForceBotMatch`.
    bool BotGoFirst = false;
    /// Whether the bot is a hard one is not the caller's choice.
    MatchKind Modes;
};

/// A match against a chosen player.
struct CustomMatchRequest {
    int64_t PlayerId = 0;
    std::string Source;
    std::string Difficulty;
    /// Empty for the device's.
    std::string Locale;
    bool IsBotMatch = false;
    std::string Format = FormatConfiguration::DefaultName;
    int32_t Stakes = 0;
    std::string InvitationId;
};

struct StartMatchResult {
    MatchPtr MatchState;
    std::optional<game::MatchGameState> GameState;
};

/// Without a `MatchState` it is a failure, even where the `ErrorCode` is 0.
struct CreateMatchResult {
    MatchPtr MatchState;
    std::optional<game::MatchGameState> GameState;
    std::string ErrorMessage;
    int32_t ErrorCode = 0;
};

struct PassTurnResult {
    /// The service may still accept the move.
    bool DidTimeOut = false;
    bool WasSuccessful = false;
    std::optional<game::MatchGameState> ResultingState;
    int32_t ErrorCode = 0;
    /// No answer came, and the service's list of matches, which did, shows that the service does not have the move.
    bool IsKnownUntaken = false;
};

/// No answer came, or none that could be read: the service may have the move.
bool IsUnanswered(const PassTurnResult& result);

} // namespace glimmer
