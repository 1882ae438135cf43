/*
 * Keeps the player's chat rooms in step with the chat service and spreads what it reports. Init
 * reads the settings and the wanted rooms, then opens the client; at each connection OnConnected
 * joins the wanted rooms again, and ProcessJoinResult turns the answers into loaded rooms.
 * Messages from the client enter at OnMessageReceived and go on to a room, to the presence table
 * or to the manager whose data has changed. The wanted rooms outlive a lost connection, while the
 * loaded ones hold the history that came with a join.
 */
#include "services/chat/ChatManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "services/ParseObjects.h"
#include "services/chat/ChatClient.h"
#include "services/matches/MatchManager.h"
#include "services/social/SocialManager.h"
#include "services/social/teams/TeamManager.h"
#include "services/storage/StorageManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ChatManager"};

/// `subType` is absent for a plain message.
void CountMessage(StatsAction action, const ChatRoom& room, std::string_view text,
                  std::optional<std::string_view> subType = std::nullopt) {
    // Only the length of the text is counted, not the text itself.
    StatsProperties properties{{StatsProp::chat_room_id, room.RoomId()},
                               {StatsProp::chat_room_type, ToString(room.RoomType())},
                               {StatsProp::length, Utf16Length(text)}};
    if (subType) {
        properties[StatsProp::type] = *subType;
    }
    Stats::Count(action, std::move(properties));
}

void CountSent(StatsAction action, const ChatRoomPtr& room, std::string_view text,
               std::optional<std::string_view> subType = std::nullopt) {
    // The message has been posted by the time this runs, so a room that is not loaded costs the
    // count and not the message.
    if (room) {
        CountMessage(action, *room, text, subType);
    } else {
        Log.Info("Sent a message to a chat room we don't appear to be in - may not make it to desired destination");
    }
}

void CountReceived(const ChatRoom& room, const ChatMessage& message) {
    if (message.MessageType == ChatMessageType::UserMessage) {
        CountMessage(StatsAction::chat_receive_message, room, message.Text);
    } else {
        CountMessage(StatsAction::chat_receive_canned_message, room, message.Text, ToString(message.MessageSubType));
    }
}

/// Puts it in the place of the entry for the same room, or else at the end.
template <class Entry, class RoomIdOf>
void ReplaceOrAppend(std::vector<Entry>& entries, const Entry& entry, RoomIdOf roomIdOf) {
    // The projection may be a data member or a getter, which is why it goes through std::invoke.
    // With rooms A, B and C present, a new B takes the second place and a D becomes the fourth.
    const auto present = std::ranges::find(entries, std::invoke(roomIdOf, entry), roomIdOf);
    if (present == entries.end()) {
        entries.push_back(entry);
    } else {
        *present = entry;
    }
}

// Nothing is put between the base and the path, so the base address has to end with its slash.
std::string SocketUrl(std::string_view baseUrl, std::string_view sessionToken) {
    return fmt::format("{}ws?token={}", baseUrl, sessionToken);
}

} // namespace

// False means that chat stays off: no chat section, no address, or not enabled. The client is
// created only after these checks, so _client is null in all three cases. True means that the
// first attempt to connect is over, not that it succeeded, since the client goes on trying by
// itself.
Task<bool> ChatManager::Init(SocialManager& social, std::string sessionToken, InitSocialResult initResult) {
    _socialManager = &social;
    const Json* chat = SafeGetDict(initResult.RawResponse, "Chat");
    if (!chat) {
        co_return false;
    }
    std::string baseUrl = SafeGetString(*chat, "ChatUrl");
    // The override is applied before the test for an empty address, so it also serves when the
    // service sent none.
    if (!_overrideUrl.empty()) {
        baseUrl = _overrideUrl;
        Log.Error("Using override url {}", _overrideUrl);
    }
    if (baseUrl.empty()) {
        Log.Error("Failed to initialize chat, no URL was provided");
        co_return false;
    }
    _enabled = SafeGetBool(*chat, "Enabled");
    if (!_enabled) {
        co_return false;
    }
    // Filled before the connection opens, because OnConnected joins the rooms of this list. If the
    // service names a room twice, the later entry wins and keeps the place of the first.
    for (const ChatRoomMembership& membership : ParseObjects<ChatRoomMembership>(*chat, "Rooms")) {
        ReplaceOrAppend(_desiredChatRooms, membership, &ChatRoomMembership::RoomId);
    }
    _baseUrl = baseUrl;
    _client = ChatClient::Create(SocketUrl(baseUrl, sessionToken), *this);
    co_await _client->Connect();
    co_return true;
}

// The token is part of the socket's address, so a new one needs a new connection. The wanted rooms
// are joined again when that opens.
void ChatManager::RenewSession(std::string sessionToken) {
    if (_client) {
        _client->Reconnect(SocketUrl(_baseUrl, sessionToken));
    }
}

void ChatManager::EndSession() {
    if (_client) {
        _client->Destroy();
    }
}

void ChatManager::InitDisabled() {
    _enabled = false;
}

void ChatManager::TearDown() {
    EndLifetime();
    if (_client) {
        _client->Destroy();
    }
}

// For the calls that make no sense without chat, such as sending or joining. Code that may run
// while chat is off tests _client itself, as DoPresenceSubscribe does.
ChatClient& ChatManager::Client() const {
    if (!_client) {
        throw std::logic_error("Chat is not enabled");
    }
    return *_client;
}

std::string ChatManager::SocketStatus() const {
    return _client ? _client->SocketStatus() : "Disconnected";
}

void ChatManager::OnConnected() {
    _isConnected = true;
    WrapErrors(JoinAllRooms());
}

// The loaded rooms stay, with their messages, until the joins of the next connection replace them.
void ChatManager::OnDisconnected() {
    _isConnected = false;
}

void ChatManager::ProcessPongReply(const PongChatMessage& pong, TimeSpan duration) {
    _lastCCUCount = pong.CCU;
    _lastLatencyReading = duration;
}

// Null also for a room whose join has not been answered yet, as a room is loaded only by
// ProcessJoinResult.
ChatRoomPtr ChatManager::FindLoadedRoom(std::string_view roomId) const {
    const auto room = std::ranges::find(_loadedChatRooms, roomId, &ChatRoom::RoomId);
    return room == _loadedChatRooms.end() ? nullptr : *room;
}

ChatRoomPtr ChatManager::GetFirstRoomByType(ChatRoomType type) const {
    const auto room = std::ranges::find(_loadedChatRooms, type, &ChatRoom::RoomType);
    return room == _loadedChatRooms.end() ? nullptr : *room;
}

void ChatManager::JoinRoomIfRequired(ChatRoomMembership membership) {
    WrapErrors(BeginJoinRoomIfRequired(std::move(membership)));
}

// Only a loaded room counts as joined. One whose join is still under way is asked for again.
Task<> ChatManager::BeginJoinRoomIfRequired(ChatRoomMembership membership) {
    return FindLoadedRoom(membership.RoomId) ? CompletedTask() : BeginJoinRoom(std::move(membership));
}

Task<> ChatManager::BeginJoinRoom(ChatRoomMembership membership) {
    ProcessJoinResult(co_await JoinRoom(std::move(membership)));
}

Task<ChatManager::JoinResult> ChatManager::JoinRoom(ChatRoomMembership membership) {
    // The wish is recorded before the request, so a join that fails or times out is tried again at
    // the next connection.
    if (std::ranges::count(_desiredChatRooms, membership.RoomId, &ChatRoomMembership::RoomId) == 0) {
        _desiredChatRooms.push_back(membership);
    }
    JoinResult result = co_await Client().PostRequest<ChatRoomJoinResultMessage>(JoinChatRoomCommand(membership));
    if (!result) {
        Log.Error("Parse error or timeout happened when joining a chat room message");
    }
    co_return result;
}

Task<> ChatManager::JoinAllRooms() {
    std::vector<Task<JoinResult>> joins;
    for (const ChatRoomMembership& membership : _desiredChatRooms) {
        // Each membership is already in the wanted list, so JoinRoom adds nothing to it while this
        // loop walks over it.
        joins.push_back(JoinRoom(membership));
    }
    // The joins wait side by side, each for at most 10 seconds, so five silent rooms hold this up
    // for about 10 seconds and not 50. No room is processed before the last join is over.
    co_await WhenAll({joins.begin(), joins.end()});
    for (const Task<JoinResult>& join : joins) {
        // An empty result is passed over, because JoinRoom has already logged it.
        if (const JoinResult result = join.Result()) {
            ProcessJoinResult(result);
        }
    }
}

void ChatManager::ProcessJoinResult(const JoinResult& result) {
    // The service's refusal of a room whose member list does not hold the player.
    constexpr int NotAMemberOfTheRoom = 1008;
    if (!result) {
        return Log.Error("Process join result - message was null");
    }
    if (!result->Successful) {
        if (result->ErrorCode == NotAMemberOfTheRoom) {
            // A room of a team that was left while this connection was away, so that no notice of it came: it is not
            // asked for again at the next connection.
            Log.Info("The chat service refused room {}, which the player is no longer in: it is forgotten",
                     result->RoomId);
            // Also takes the room off the wanted list, without which the refusal would come back
            // at each connection.
            ForgetRoom(result->RoomId);
            return;
        }
        return Log.Error("Process join result - result was not successful");
    }
    try {
        // A join that brings no history, as a rejoin does while the service holds history back, leaves the messages
        // that were loaded where they were, ahead of those that came meanwhile.
        std::vector<ChatMessage> kept;
        // With three messages loaded, an empty history and one orphan, four are kept. If the
        // answer brings a history, the loaded ones are left out and only the orphan is kept.
        if (const ChatRoomPtr loaded = FindLoadedRoom(result->RoomId); loaded && result->History.empty()) {
            kept = loaded->LoadedMessages();
        }
        // These arrived while the room was not loaded, so they follow whatever was loaded before.
        std::ranges::copy(ValueOr(_orphanedMessages, result->RoomId), std::back_inserter(kept));
        const ChatRoomPtr room = ChatRoom::ParseFromJoinResult(*result, *this, kept);
        // Dropped only once the room has been built: if the parsing throws, they wait for the next
        // join.
        _orphanedMessages.erase(result->RoomId);
        // A rejoin puts a new object in the place of the old one, so whoever holds the old pointer
        // has to take the one that the event below brings.
        ReplaceOrAppend(_loadedChatRooms, room, &ChatRoom::RoomId);
        OnChatRoomLoaded.Raise(room);
    } catch (const std::exception& error) {
        Log.Error("Caught exception while processing chat room loaded result {}", error.what());
    }
}

void ChatManager::LeaveChatRoom(std::string roomId) {
    // With chat off this throws before anything is forgotten.
    Client().PostCommand(LeaveChatRoomCommand(roomId));
    // Does not wait for the answer. When that arrives, OnMessageReceived forgets the room again,
    // which finds nothing loaded and raises no second event.
    ForgetRoom(roomId);
}

// Removes the room from both lists, so that it is neither shown nor joined again. The id must not
// be a reference into an entry of the wanted list, because the erasing moves or destroys those
// entries while it is still being compared.
void ChatManager::ForgetRoom(const std::string& roomId) {
    std::erase_if(_desiredChatRooms, [&](const ChatRoomMembership& desired) { return desired.RoomId == roomId; });
    if (const ChatRoomPtr room = FindLoadedRoom(roomId)) {
        // The local pointer keeps the room alive past its removal, so listeners get a valid room
        // that FindLoadedRoom no longer finds.
        std::erase(_loadedChatRooms, room);
        OnChatRoomLeft.Raise(room);
    }
}

std::string ChatManager::SendUserMessage(OutgoingChatMessage message) {
    // Replaces whatever language the caller set.
    message.Language = _socialManager->Language();
    // What a player writes stays out of the log: its length tells enough.
    Log.Info("Posting a message of {} letters to {}", Utf16Length(message.Text), message.Room);
    Client().PostCommand(PostUserChatMessageCommand(message));
    CountSent(StatsAction::chat_send_message, FindLoadedRoom(message.Room), message.Text);
    // The id is the one inside the posted message, so the caller can match the two. While the
    // socket is closed the client queues the post, and the id is returned just the same.
    return message.UniqueId;
}

std::string ChatManager::SendLocalizedTypedUserMessage(const std::optional<game::LocalizationBlob>& locBlob,
                                                       OutgoingChatMessage message) {
    if (!locBlob) {
        Log.Error("failed to send localized typed message, locBlob was null");
        return {};
    }
    // Kept apart for the statistics. If the player wrote nothing and the blob reads "Hello", the
    // message carries five letters but the count records a length of 0.
    const std::string ownWords = message.Text;
    if (ownWords.empty()) {
        message.Text = Loc::alize(*locBlob);
    }
    message.Language = _socialManager->Language();
    Log.Info("Posting a {} message of {} letters to {}", message.MessageSubType, Utf16Length(message.Text),
             message.Room);
    Client().PostCommand(PostUserLocalizedTypedChatMessageCommand(message, *locBlob));
    CountSent(StatsAction::chat_send_canned_message, FindLoadedRoom(message.Room), ownWords, message.MessageSubType);
    return message.UniqueId;
}

void ChatManager::SendTestMessage() {
    Log.Error("Starting test message send");
    for (const ChatRoomPtr& room : _loadedChatRooms) {
        room->SendTestMessage();
    }
}

// Answers to requests come by here as well. A kind without a branch, such as a pong or a join
// result, is ignored, since whoever asked receives it through PostRequest.
void ChatManager::OnMessageReceived(const ChatSocketMessage& message) {
    if (const auto* news = std::get_if<NewMessage>(&message)) {
        ReceiveNewMessage(news->Message);
    } else if (const auto* presence = std::get_if<PresenceUpdateMessage>(&message)) {
        ProcessPresenceUpdate(*presence);
    } else if (const auto* left = std::get_if<LeaveRoomResultMessage>(&message)) {
        Log.Info("Left chat room {}", left->RoomId);
        ForgetRoom(left->RoomId);
    } else if (const auto* kicked = std::get_if<KickedFromRoomMessage>(&message)) {
        ForgetRoom(kicked->RoomId);
    }
}

void ChatManager::ReceiveNewMessage(const ChatMessage& message) {
    // Messages from players are sorted out first; the type decides only among the rest.
    if (message.IsFromUser()) {
        ReceiveNewUserMessage(message);
    } else if (message.MessageType == ChatMessageType::DataUpdate) {
        ReceiveDataUpdateMessage(message);
    } else if (message.MessageType == ChatMessageType::TeamUpdate) {
        ReceiveNewTeamUpdateMessage(message);
    } else {
        Log.Error("Unsupported message type {}", ToString(message.MessageType));
    }
}

void ChatManager::ReceiveNewUserMessage(const ChatMessage& message) {
    const ChatRoomPtr room = FindLoadedRoom(message.RoomId);
    if (!room) {
        Log.Info("Received a message for a chat room we don't appear to be in - this will be moved into orphaned "
                 "messages");
        // Held until a join of this room succeeds, when ProcessJoinResult adds them to its
        // messages. This covers what arrives between the request to join and its answer.
        _orphanedMessages[message.RoomId].push_back(message);
        return;
    }
    // The player's own messages come back from the service too. They were counted when sent, so
    // they are not counted as received, but the room still gets them.
    if (message.SentBy != GameState::Player->Id()) {
        CountReceived(*room, message);
    }
    room->ReceiveMessage(message);
}

void ChatManager::ReceiveNewTeamUpdateMessage(const ChatMessage& message) {
    // Unlike a player's message, an update for a room that is not loaded is not kept for later.
    if (const ChatRoomPtr room = FindLoadedRoom(message.RoomId)) {
        room->ReceiveMessage(message);
    } else {
        Log.Info("Received a message for a team update for a room we don't appear to be in - this will be dropped on "
                 "the floor for now");
    }
}

void ChatManager::ReceiveDataUpdateMessage(const ChatMessage& message) {
    // The subject names what has changed. For a team the message is only a signal and the data is
    // fetched anew, while a request or a match update is handed on to its manager. Each manager is
    // tested first, as it may be absent.
    if (message.Subject == "Team") {
        if (const auto teams = _socialManager->Teams()) {
            WrapErrors(teams->RefreshMyTeam());
        }
    } else if (message.Subject == "TeamRequest") {
        Log.Info("Got a team request update!");
        if (const auto teams = _socialManager->Teams()) {
            teams->ProcessTeamRequestUpdate(message);
        }
    } else if (message.Subject == "Match") {
        Log.Info("Got a match request update!");
        if (const auto matches = _socialManager->Matches()) {
            matches->ProcessMatchUpdated(message.GameMetaData);
        }
    } else if (message.Subject == "StorageSession") {
        // Another device starts and wants the save: the answer to the question says whether it waits for this one.
        if (ServiceLocator::StorageManager) {
            WrapErrors(ServiceLocator::StorageManager->ValidateSession());
        }
    } else {
        Log.Error("Got request to update data on unknown data type {}", message.Subject);
    }
}

Task<std::optional<PresenceMap>> ChatManager::DoPresenceSubscribe(int64_t playerId) {
    // The braces make a list that holds this one id; parentheses would make a vector with that
    // many elements.
    return DoPresenceSubscribe(std::vector{playerId});
}

Task<std::optional<PresenceMap>> ChatManager::DoPresenceSubscribe(std::vector<int64_t> playersToSubscribeTo) {
    if (!_client) {
        co_return std::nullopt;
    }
    for (const int64_t playerId : playersToSubscribeTo) {
        // Adds unknown players as offline and leaves a known state as it is. The entries stay even
        // if the request below gets no answer.
        _presencePlayers.try_emplace(playerId, false);
    }
    const auto response =
        co_await _client->PostRequest<PresenceResponseChatMessage>(SubscribeForPresenceCommand(playersToSubscribeTo));
    // Nothing came within the client's time limit, or an answer of another kind did. No event is
    // raised then.
    if (!response) {
        co_return std::nullopt;
    }
    MergeIn(_presencePlayers, response->PresenceMap);
    // Raised after the merge, so listeners that call IsPlayerOnline read the new states.
    OnPresenceSubscriptionChanged.Raise();
    co_return response->PresenceMap;
}

bool ChatManager::IsPlayerOnline(int64_t playerId) const {
    // A player whom the table does not hold counts as offline.
    return ValueOr(_presencePlayers, playerId);
}

void ChatManager::ProcessPresenceUpdate(const PresenceUpdateMessage& update) {
    // Without a room the update is about being online at all; with one it is about that room's
    // members.
    if (update.RoomId.empty()) {
        const bool* known = FindOrNull(_presencePlayers, update.PlayerId);
        // Repeats are silent: with false stored, a first true raises the event and a second does
        // not. A player not yet in the table is stored and announced in either state.
        if (!known || *known != update.Joined) {
            _presencePlayers[update.PlayerId] = update.Joined;
            OnPresenceChanged.Raise(update.PlayerId, update.Joined);
        }
    } else if (const ChatRoomPtr room = FindLoadedRoom(update.RoomId)) {
        room->ReceivePresenceUpdate(update);
    } else {
        Log.Error("Received a presence update for a room we were not currently in, dropping it on the floor");
    }
}

} // namespace glimmer
