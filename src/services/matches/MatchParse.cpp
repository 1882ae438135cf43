/*
 * Turns one JSON record of the match service into a `Match`, or gives null and logs why; a
 * malformed player id throws instead. The steps fill one shared `Match` in a fixed order: plain
 * fields, then the checks that build on them, then the current game state and the one a pending
 * bot move would bring. Only a record that passed them all is adjusted for the local player, so
 * `GameState::Player` must be set by then. Faulty stakes are logged and left out, but a missing
 * player list, status, storage url or chat room refuses the match.
 */
#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/ProtoJson.h"
#include "common/StringUtils.h"
#include "engine/core/Logger.h"
#include "game/rules/MatchState.h"
#include "player/Player.h"
#include "services/ParseObjects.h"
#include "services/chat/ChatRecords.h"
#include "services/matches/Match.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Match"};

// Gives false so that a check can log and leave in one statement, `return Reject(...)`. The format
// string is matched against its arguments at compile time, so it must be a constant.
template <class... Args>
bool Reject(fmt::format_string<Args...> reason, Args&&... args) {
    Log.Error(reason, std::forward<Args>(args)...);
    return false;
}

/// The opponent's device writes the states, so the log names one by its match and its size, and a parser's complaint,
/// which may quote it, only in part.
constexpr int MaxQuotedLength = 160;

std::string Quoted(std::string_view text) {
    return StringUtils::TruncateString(text, MaxQuotedLength, "...");
}

// Copies without judging. `BaseParse`, `ReadPlayers` and `ReadFormat` decide later which of these
// a match cannot do without, and some are filled in or corrected there, so this has to run before
// them.
void ReadPlainFields(const Json& raw, Match& match) {
    const auto text = [&](const char* key) { return SafeGetString(raw, key); };
    const auto flag = [&](const char* key) { return SafeGetBool(raw, key); };
    // Serves both player ids and times, which need 64 bits.
    const auto number = [&](const char* key) { return SafeGetLong(raw, key); };

    match.UniqueId = text("UniqueId");
    match.Locale = text("Locale");
    match.ActivePlayer = number("ActivePlayer");
    match.CreatedBy = number("CreatedBy");
    match.Status = text("Status");
    match.CreatedOn = number("CreatedOn");
    match.FormatName = text("FormatName");
    match.SerializedGameState = text("SerializedGameState");

    match.Source = text("Source");
    match.GameMeta = text("GameMeta");
    match.Level = text("Level");
    match.QueueName = text("QueueName");
    match.HasQueuedForPartner = flag("HasQueuedForPartner");
    match.IsActiveMatch = flag("IsActiveMatch");
    match.IsRematch = flag("IsRematch");
    match.WasSilentInvite = flag("WasSilentInvite");
    match.InvitationId = text("InvitationId");

    match.LastMoveOn = number("LastMoveOn");
    match.LastMoveShortDescription = text("LastMoveShortDescription");
    match.LastMoveMeta = text("LastMoveMeta");

    match.CanBeExpired = flag("CanBeExpired");
    match.PlayerForfeitsOn = number("PlayerForfeitsOn");
    match.FinishedOn = number("FinishedOn");
    match.Conceded = flag("Conceded");
    match.ConcededBy = number("ConcededBy");
    match.TimedOut = flag("TimedOut");
    match.GameEndDescription = text("GameEndDescription");

    match.ChatMessages = ParseObjects<MatchUserMessage>(raw, "ChatMessages");
    match.MessageCount = SafeGetInt(raw, "MessageCount");

    match.IsBotMatch = flag("IsBotMatch");
    match.BotActsOn = number("BotActsOn");
    match.LastBotMoveOn = number("LastBotMoveOn");
    // The service's key for this one differs from the field's name. The bot fields stay flat here,
    // and `ReadPendingTurn` gathers them into `PendingTurn` if this text is not empty.
    match.BotMoveRaw = text("BotNextMoveRaw");
    match.BotNewMoveDescription = text("BotNewMoveDescription");
    match.BotNextMovePNTitle = text("BotNextMovePNTitle");
    match.BotNextMovePNBody = text("BotNextMovePNBody");
    match.BotNextMoveCompleted = flag("BotNextMoveCompleted");
    match.BotMatchCompletedText = text("BotMatchCompletedText");
    match.BotMatchChatText = text("BotMatchChatText");
    match.BotMatchChatSendTime = number("BotMatchChatSendTime");
}

// Drops bad entries one by one and keeps the rest. {"42": 100, "x": 5, "9": 1.5, "7": 0} gives
// only 42 with 100: "x" and 1.5 are logged, while an amount of zero or less is skipped silently.
std::map<int64_t, int64_t> ParseDeposits(const Json& raw) {
    std::map<int64_t, int64_t> deposits;
    for (const auto& [key, amount] : raw.items()) {
        const auto playerId = TryParseLong(key);
        if (!playerId) {
            Log.Error("Failed parsing what should have been a pid in deposited stakes {}", key);
        } else if (!amount.is_number_integer()) {
            Log.Error("Caught error parsing deposits, unsupported stake value {}", amount.type_name());
        } else if (amount.get<int64_t>() > 0) {
            deposits[*playerId] = amount.get<int64_t>();
        }
    }
    return deposits;
}

// Mind the keys: "Stakes" is the plain amount, while the field `Stakes` comes from "MatchStakes",
// the score changes by winner. Nothing here refuses the match: outcomes that do not parse leave
// `Stakes` empty.
void ReadStakes(const Json& raw, Match& match) {
    match.StakesAmount = SafeGetInt(raw, "Stakes");
    if (const Json* deposits = SafeGetDict(raw, "DepositedStakes")) {
        match.DepositedStakes = ParseDeposits(*deposits);
    }
    if (const Json* outcomes = SafeGetDict(raw, "MatchStakes")) {
        match.Stakes = MatchStakes::Parse(*outcomes);
        if (!match.Stakes) {
            Log.Error("Failed to parse stakes");
        }
    }
}

// One bad id gives up the whole list, as a match with a player left out would be misleading.
// Nothing between here and `Match::Parse` catches the exception, so it reaches whoever called
// that.
std::vector<int64_t> ParsePlayerIds(const Json& list) {
    std::vector<int64_t> ids;
    for (const Json& id : list) {
        if (!id.is_number_integer()) {
            throw std::invalid_argument("A player id of a match is not a whole number");
        }
        ids.push_back(id.get<int64_t>());
    }
    return ids;
}

// Needs `CreatedBy` and `ActivePlayer` from `ReadPlainFields`. Winners are optional, players are
// not.
bool ReadPlayers(const Json& raw, Match& match) {
    if (match.CreatedBy <= 0) {
        if (match.ActivePlayer <= 0) {
            return Reject("Neither active player nor created by was set for match {}", match.UniqueId);
        }
        // With no creator named, whoever is to move stands in: `CreatedBy` 0 and `ActivePlayer` 42
        // make 42 the creator.
        match.CreatedBy = match.ActivePlayer;
    }
    const Json* players = SafeGetList(raw, "Players");
    if (!players) {
        return Reject("Failed to parse match, no players were present");
    }
    if (players->empty()) {
        return Reject("Failed to parse match, fewer than 1 players were present");
    }
    match.Players = ParsePlayerIds(*players);
    if (const Json* winners = SafeGetList(raw, "WinningPlayers")) {
        match.WinningPlayers = ParsePlayerIds(*winners);
    }
    return true;
}

// A null `raw` means that the record had no such entry. `use` only words the log, and `url` is
// left untouched on failure.
bool ReadStorageUrl(const Json* raw, std::string_view use, StorageUrl& url) {
    if (!raw) {
        return Reject("Failed to parse match, no {} url was provided", use);
    }
    auto parsed = StorageUrl::Parse(*raw, /*requireRequestId=*/false);
    if (!parsed) {
        return Reject("Failed to parse {} storage url", use);
    }
    url = std::move(*parsed);
    return true;
}

bool ReadChatRoom(const Json& raw, Match& match) {
    const Json* settings = SafeGetDict(raw, "ChatRoomConfiguration");
    if (!settings) {
        return Reject("Failed to parse match - no chat settings provided");
    }
    auto room = ChatRoomMembership::Parse(*settings);
    if (!room) {
        return Reject("Failed to parse match - chat settings did not parse correctly");
    }
    // Held as shared and const, so copies of a match can point to one record without any of them
    // changing it for the others.
    match.ChatRoom = std::make_shared<const ChatRoomMembership>(std::move(*room));
    return true;
}

// Rules sent with the match win over the known format of the same name. Without them the name must
// be in `formats`, so the formats have to be loaded before the matches that rely on them.
bool ReadFormat(const Json& raw, const MatchFormats& formats, Match& match) {
    if (match.FormatName.empty()) {
        // Set before the lookup, so a record with neither a name nor rules is looked up under the
        // default name.
        match.FormatName = FormatConfiguration::DefaultName;
    }
    if (const Json* rules = SafeGetDict(raw, "FormatRules")) {
        match.FormatConfiguration = FormatConfiguration::Parse(*rules);
        return true;
    }
    const FormatConfiguration* known = FindOrNull(formats, match.FormatName);
    if (!known) {
        return Reject("Failed to parse format configuration {} for match {}", match.FormatName, match.UniqueId);
    }
    known->Describe();
    // A copy, so the match does not depend on how long `formats` lives.
    match.FormatConfiguration = *known;
    return true;
}

// The id is checked right after the plain fields because later complaints name the match by it.
bool BaseParse(const Json& raw, const MatchFormats& formats, Match& match) {
    ReadPlainFields(raw, match);
    if (match.UniqueId.empty()) {
        return Reject("Failed to parse match, missing unique id");
    }
    ReadStakes(raw, match);
    if (!ReadPlayers(raw, match)) {
        return false;
    }
    if (match.Status.empty()) {
        return Reject("Failed to parse match, no status was set");
    }
    // The chain stops at the first failure, so only that one is logged and the later fields stay
    // unset.
    return ReadStorageUrl(SafeGetDict(raw, "ReadStorageURL"), "read", match.ReadStorageURL) &&
           ReadStorageUrl(SafeGetDict(raw, "WriteStorageURL"), "write", match.WriteStorageURL) &&
           ReadChatRoom(raw, match) && ReadFormat(raw, formats, match);
}

/// The opponent's device wrote the state, and the service does not look into it.
game::MatchGameState ParseGameState(std::string_view text) {
    auto state = ParseProtoJson<game::MatchGameState>(text);
    // Text can parse and still describe an unusable state. Throwing here lets the callers treat
    // both failures in one catch.
    if (!IsWellFormed(state)) {
        throw std::invalid_argument("The game state is malformed");
    }
    return state;
}

// A match without a stored state is accepted, and `DeserializedGameState` then stays empty, so
// users of it must check.
bool ReadInlineState(Match& match) {
    if (match.SerializedGameState.empty()) {
        return true;
    }
    try {
        // The state is wrapped twice: the field holds a JSON string, and the content of that
        // string is the state's own JSON. If the outer value is not a string, `get` throws, and
        // the catch refuses the match.
        match.DeserializedGameState = ParseGameState(ParseJson(match.SerializedGameState).get<std::string>());
    } catch (const std::exception& error) {
        return Reject("Refused the game state of match {} ({} bytes): {}", match.UniqueId,
                      match.SerializedGameState.size(), Quoted(error.what()));
    }
    // An empty id is normal and passes without a log. A differing one is logged but does not
    // refuse the match.
    if (const std::string& id = match.DeserializedGameState->match_id(); !id.empty() && id != match.UniqueId) {
        Log.Error("Parsing Match - deseriailized game state had a match Id that was set: {}, but differs from this "
                  "match id: {} overwriting deserialized ID, this shouldn't happen",
                  Quoted(id), match.UniqueId);
    }
    // The service's id always wins over what a player's device wrote into the state.
    match.DeserializedGameState->set_match_id(match.UniqueId);
    return true;
}

// No bot move is no failure: `PendingTurn` just stays empty. A move that is there but does not
// parse refuses the whole match.
bool ReadPendingTurn(Match& match) {
    if (match.BotMoveRaw.empty()) {
        return true;
    }
    try {
        match.PendingTurn = {.HappensOn = match.BotActsOn,
                             .NewGameState = ParseGameState(match.BotMoveRaw),
                             .SerializedNewGameState = match.BotMoveRaw,
                             .BotNewMoveDescription = match.BotNewMoveDescription,
                             .BotNextMovePNTitle = match.BotNextMovePNTitle,
                             .BotNextMovePNBody = match.BotNextMovePNBody,
                             .BotNextMoveCompleted = match.BotNextMoveCompleted,
                             .BotMatchCompletedText = match.BotMatchCompletedText,
                             .BotChatMessagePendingText = match.BotMatchChatText,
                             .BotMatchChatSendTime = match.BotMatchChatSendTime};
    } catch (const std::invalid_argument& error) {
        return Reject("Failed to parse pending turn of match {} ({} bytes): {}", match.UniqueId,
                      match.BotMoveRaw.size(), Quoted(error.what()));
    }
    // Only the parsed state gets the id; `SerializedNewGameState` keeps the text as it came.
    match.PendingTurn->NewGameState.set_match_id(match.UniqueId);
    return true;
}

// A bot's turn without a time to act would never come, and the match would wait forever. All the
// conditions are needed: with `BotActsOn` above zero a move is still due, and the turn must stay
// with the bot. This changes the parsed match only and tells the service nothing.
void RepairBotTurn(Match& match) {
    if (match.IsBotMatch && match.IsInProgress() && !match.IsLocalPlayersTurn() && match.BotActsOn <= 0) {
        Log.Error("Bot failed to pass turn back for some reason, patching up by forcing the turn back to us");
        match.ActivePlayer = GameState::Player->Id();
    }
}

/// Whoever joins a waiting match is missing from its stored state until they have passed a turn, and every refresh
/// before that would unseat them again.
void SeatNewcomer(Match& match) {
    const int64_t me = GameState::Player->Id();
    // The service's list may be ahead of the state: if it names 7 and 9, the state seats only 7
    // and the local player is 9, then 9 is added here.
    if (match.DeserializedGameState && match.DeserializedGameState->players_size() == 1 &&
        Contains(match.Players, me)) {
        match.AddPlayer(me);
    }
}

} // namespace

// Filled by position, so the order must follow the struct's fields. The last two are both whole
// numbers, and swapping them would still compile.
MatchUserMessage MatchUserMessage::Parse(const Json& raw) {
    return {SafeGetString(raw, "Body"), SafeGetLong(raw, "SentOn"), SafeGetLong(raw, "SentBy")};
}

MatchPtr Match::Parse(const Json& raw, const MatchFormats& formats) {
    auto match = std::make_shared<Match>();
    // The order matters: both state readers stamp the match's id into what they parse, and
    // `BaseParse` has made sure that there is one.
    if (!BaseParse(raw, formats, *match) || !ReadInlineState(*match) || !ReadPendingTurn(*match)) {
        return nullptr;
    }
    RepairBotTurn(*match);
    SeatNewcomer(*match);
    return match;
}

} // namespace glimmer
