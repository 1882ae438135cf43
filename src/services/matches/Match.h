#pragma once

#include "common/http/StorageUrl.h"
#include "engine/core/Task.h"
#include "schema/match_state.pb.h"
#include "services/matches/MatchFormat.h"
#include "services/matches/MatchStakes.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmer {

struct ChatRoomMembership;
struct Match;
class PlayerProfile;

/// Every answer of the service puts a new record into the match list, and whoever holds the old one keeps it. After a
/// wait, ask the list again for what is current.
using MatchPtr = std::shared_ptr<Match>;

struct MatchUserMessage {
    static MatchUserMessage Parse(const Json& raw);

    std::string Body;
    int64_t SentOn = 0;
    int64_t SentBy = 0;
};

/// The bot's next move, which the service holds until it is due.
struct MatchPendingBotTurn {
    int64_t HappensOn = 0;
    game::MatchGameState NewGameState;
    std::string SerializedNewGameState;
    std::string BotNewMoveDescription;
    std::string BotNextMovePNTitle;
    std::string BotNextMovePNBody;
    bool BotNextMoveCompleted = false;
    std::string BotMatchCompletedText;
    std::string BotChatMessagePendingText;
    int64_t BotMatchChatSendTime = 0;
};

/// One duel, as the match service describes it or as the device keeps it (`LocalMatch`). Times are Unix seconds.
struct Match {
    static constexpr char MatchStatus_Init[] = "Init";
    static constexpr char MatchStatus_InProgress[] = "InProgress";
    static constexpr char MatchStatus_Complete[] = "Complete";
    static constexpr int64_t NoOpponent = -1;
    /// The winner of a draw.
    static constexpr int64_t NoWinner = 0;
    static constexpr int32_t NeverExpires = std::numeric_limits<int32_t>::max();

    /// Logs why a record must be dropped, and gives null then. Throws for a player id that is no whole number.
    static MatchPtr Parse(const Json& raw, const MatchFormats& formats);

    bool IsInProgress() const { return Status == MatchStatus_InProgress; }
    bool IsComplete() const { return Status == MatchStatus_Complete; }
    bool IsLocalPlayersTurn() const;
    bool WasCancelled() const;
    bool WasDraw() const;

    /// With the turns that the local player has not handed over yet; null without a state. Copy it before a wait.
    const game::MatchGameState* CurrentGameState() const;
    int TurnCount() const;
    bool HaveBothMoved() const { return TurnCount() >= 2; }
    bool IsFirstTimeMatch() const;
    /// Seats the player in the game state, if there is one that lacks them.
    void AddPlayer(int64_t playerId);

    bool IsLocalMatch() const { return LocalMatch.has_value(); }
    bool IsDuelJourneyMatch() const;
    int BotDifficultyEtid() const;
    std::string Mode() const;
    std::string ModeStatString() const;
    std::string GetMatchLocale() const;

    int64_t OpponentId() const;
    /// Null until it is loaded.
    std::shared_ptr<PlayerProfile> OpponentProfile() const;
    std::string OpponentDisplayName() const;
    /// Empty unless the match is local.
    std::string OpponentIcon() const;
    Task<> LoadProfiles() const;

    /// Negative once the time has passed.
    int32_t SecondsTillExpires() const;
    int32_t MatchExpiresSeconds() const;

    bool IsStakesMatch() const { return StakesAmount > 0; }
    bool HasCurrentPlayerDepositedStakes() const;
    bool HasOpponentDepositedStakes() const;
    std::optional<MatchOutcome> GetOutcome(int64_t winningPlayer) const;

    std::string GetLeagueActionKey() const;
    int GetLeaguePointsForWin() const;
    Task<bool> LogLeaguePoints() const;

    void FullDescribe() const;

    std::string UniqueId;
    std::string Locale;
    std::vector<int64_t> Players;
    int64_t ActivePlayer = 0;
    int64_t CreatedBy = 0;
    std::string Status;
    int64_t CreatedOn = 0;
    std::string FormatName;
    /// A match of the service always has one.
    std::optional<glimmer::FormatConfiguration> FormatConfiguration;
    std::optional<game::LocalMatch> LocalMatch;

    // The game state, whose `match_id` is always `UniqueId`
    std::optional<game::MatchGameState> DeserializedGameState;
    /// The state's JSON, written as one JSON string.
    std::string SerializedGameState;
    StorageUrl ReadStorageURL;
    StorageUrl WriteStorageURL;

    // Where it came from
    std::string Source;
    std::string GameMeta;
    std::string Level;
    std::string QueueName;
    bool HasQueuedForPartner = false;
    bool IsActiveMatch = false;
    bool IsRematch = false;
    bool WasSilentInvite = false;
    std::string InvitationId;

    // The last move
    int64_t LastMoveOn = 0;
    std::string LastMoveShortDescription;
    std::string LastMoveMeta;

    // The end
    bool CanBeExpired = false;
    int64_t PlayerForfeitsOn = 0;
    int64_t FinishedOn = 0;
    std::vector<int64_t> WinningPlayers;
    bool Conceded = false;
    int64_t ConcededBy = 0;
    bool TimedOut = false;
    std::string GameEndDescription;

    // Stakes
    int32_t StakesAmount = 0;
    std::optional<MatchStakes> Stakes;
    /// By player; only amounts above 0.
    std::map<int64_t, int64_t> DepositedStakes;

    // Chat
    std::shared_ptr<const ChatRoomMembership> ChatRoom;
    std::vector<MatchUserMessage> ChatMessages;
    int32_t MessageCount = 0;

    // The bot
    bool IsBotMatch = false;
    std::optional<MatchPendingBotTurn> PendingTurn;
    /// The start of the bot's turn has been announced for this record.
    bool IsBotTurnActive = false;
    /// Above 0 while the bot holds the turn.
    int64_t BotActsOn = 0;
    int64_t LastBotMoveOn = 0;
    std::string BotMoveRaw;
    std::string BotNewMoveDescription;
    std::string BotNextMovePNTitle;
    std::string BotNextMovePNBody;
    bool BotNextMoveCompleted = false;
    std::string BotMatchCompletedText;
    std::string BotMatchChatText;
    int64_t BotMatchChatSendTime = 0;
};

/// By match id.
using MatchList = std::map<std::string, MatchPtr, std::less<>>;

} // namespace glimmer
