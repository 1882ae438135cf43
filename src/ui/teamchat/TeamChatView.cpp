/*
 * Fills the team chat from the room's loaded messages, the team roster's requests and live events,
 * and counts news on a badge while the chat is hidden. Init or a loaded room starts a reload,
 * which rebuilds the list; messages and requests that come meanwhile wait in a buffer and are
 * replayed after it. Each live entry first claims a key in `_shown`, then waits for its author's
 * profile, then is appended, so one item delivered twice is listed once. `_reloads` tells a
 * waiting coroutine whether the list was rebuilt in the meantime. `_currentData` is the view's own
 * ordered copy, and each change to it is passed on to `_chatContents`.
 */
#include "ui/teamchat/TeamChatView.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/DateTime.h"
#include "common/StringUtils.h"
#include "common/Text.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/FullScreenKeyboardDialog.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/teams/TeamRefusals.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamChatView"};

// Gives 0 while there is no player. The code below takes ids of 0 or less as lines without an
// author.
int64_t MyId() {
    return GameState::Player ? GameState::Player->Id() : 0;
}

// The types that are added to the list as they arrive. Others are left out of it but still count
// for the badge while the chat is hidden.
bool IsLiveMessage(ChatMessageType type) {
    return type == ChatMessageType::UserMessage || type == ChatMessageType::TeamUpdate ||
           type == ChatMessageType::UserLocalizedTypedMessage;
}

// The ids are taken by value because the coroutine outlives the caller's expression. Without the
// social service the map is empty, which callers treat like profiles that could not be loaded.
Task<ProfileMap> LoadProfiles(std::vector<int64_t> playerIds) {
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
    if (!profiles) {
        co_return ProfileMap{};
    }
    co_return co_await profiles->LoadPlayerProfiles(std::move(playerIds));
}

PlayerProfilePtr FindProfile(const ProfileMap& profiles, int64_t playerId) {
    const auto found = profiles.find(playerId);
    return found == profiles.end() ? nullptr : found->second;
}

} // namespace

GLIMMER_SCRIPT(TeamChatView);

TeamPtr TeamChatView::MyTeam() {
    return ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
}

// Showing the chat

void TeamChatView::Init() {
    // An unsent draft lasts only until the chat is next initialised.
    _partialTextBuffer.clear();
    if (ServiceLocator::Chat) {
        // Init can run many times on the same view. Unsubscribing before each subscription keeps
        // one handler per event; without it one piece of news would be handled several times.
        ServiceLocator::Chat->OnChatRoomLoaded.Unsubscribe(this, &TeamChatView::OnChatRoomLoaded);
        ServiceLocator::Chat->OnChatRoomLoaded.Subscribe(this, &TeamChatView::OnChatRoomLoaded);
    }
    if (ServiceLocator::Teams) {
        ServiceLocator::Teams->OnNewRequestClickers.Unsubscribe(this, &TeamChatView::HandleNewRequestClickers);
        ServiceLocator::Teams->OnNewRequestClickers.Subscribe(this, &TeamChatView::HandleNewRequestClickers);
        ServiceLocator::Teams->OnNewRequestPosted.Unsubscribe(this, &TeamChatView::HandleNewRequest);
        ServiceLocator::Teams->OnNewRequestPosted.Subscribe(this, &TeamChatView::HandleNewRequest);
        ServiceLocator::Teams->OnCurrentTeamUpdated.Unsubscribe(this, &TeamChatView::OnTeamUpdated);
        ServiceLocator::Teams->OnCurrentTeamUpdated.Subscribe(this, &TeamChatView::OnTeamUpdated);
    }
    if (ServiceLocator::Social) {
        ProfileManager& profiles = *ServiceLocator::Social->Profiles();
        profiles.OnMyProfileUpdated.Unsubscribe(this, &TeamChatView::OnMyProfileUpdated);
        profiles.OnMyProfileUpdated.Subscribe(this, &TeamChatView::OnMyProfileUpdated);
        profiles.OnProfilesUpdated.Unsubscribe(this, &TeamChatView::OnProfilesUpdated);
        profiles.OnProfilesUpdated.Subscribe(this, &TeamChatView::OnProfilesUpdated);
    }
    // The badge listens with the same handler as the list, possibly on a room that has since been
    // replaced. Letting go of it here keeps that room from feeding the list.
    if (_subdChat) {
        _subdChat->OnNewMessageReceived.Unsubscribe(this, &TeamChatView::OnNewMessageReceived);
        _subdChat = nullptr;
    }
    _numUnseenChats = 0;
    // From here on OnNewMessage counts nothing, and a room that loads is read into the list
    // instead of only being watched for the badge.
    _isShowing = true;
    SafeSetActive(ChatBadge, false);
    SafeSetText(OnlineMemberCountLabel, "-");

    _teamRoom = ServiceLocator::Chat ? ServiceLocator::Chat->TeamChat() : nullptr;
    ShowRequestCoolDown();
    OfferWriting();
    if (!_teamRoom) {
        // Filled once the team's room has loaded.
        SafeSetActive(LoadingScreen, true);
        return;
    }
    SubscribeToRoom(_teamRoom);
    WrapErrors(ReloadChatFromTeamRoom());
}

// Covers the request button during the cool-down, and also when there is no team service. Noting
// the time makes Update wait a full second before it looks again.
void TeamChatView::ShowRequestCoolDown() {
    _lastCoolDownLook = Clock::Realtime();
    SafeSetActive(RequestCoolDownButton,
                  !ServiceLocator::Teams || ServiceLocator::Teams->IsOnSendCoolDown(SwapRequest));
}

/// The cool-down runs out with time alone: a chat left open past it offers the request button again.
void TeamChatView::Update() {
    constexpr double LookEverySeconds = 1.0;
    // Looks only while the cover is up: after a look at 10.0 seconds, a frame at 10.9 is skipped
    // and one at 11.0 looks again. A post in progress holds the cover up itself, so looking then
    // could uncover the button too early.
    if (!_isShowing || _isPostingRequest || !RequestCoolDownButton || !RequestCoolDownButton->ActiveSelf() ||
        Clock::Realtime() - _lastCoolDownLook < LookEverySeconds) {
        return;
    }
    // Without the request's terms the cover stays, and is not looked at again to be told so each second.
    if (ServiceLocator::Teams && ServiceLocator::Teams->GetConfiguration(SwapRequest)) {
        ShowRequestCoolDown();
    } else {
        _lastCoolDownLook = Clock::Realtime();
    }
}

void TeamChatView::OnChatRoomLoaded(const ChatRoomPtr& room) {
    SafeSetActive(LoadingScreen, false);
    if (!room || room->RoomType() != ChatRoomType::Team) {
        return;
    }
    if (!_isShowing) {
        // Off screen only the badge reads the room: it counts on in the room that has come, which a reconnection
        // joins anew. The list is built when the chat shows.
        SubToChat();
        return;
    }
    // The old room is released before the pointer is overwritten, or its messages would go on
    // reaching this view.
    if (_teamRoom) {
        UnsubscribeFromRoom(_teamRoom);
    }
    _teamRoom = room;
    OfferWriting();
    SubscribeToRoom(_teamRoom);
    // Returns at once if a reload is already running. That one compares its room with `_teamRoom`
    // when it ends and then starts over for the new room.
    WrapErrors(ReloadChatFromTeamRoom());
}

void TeamChatView::OfferWriting() {
    MessageButton->SetInteractable(_teamRoom != nullptr);
}

// Can be called again for the same room without doubling the handlers, as it unsubscribes first.
void TeamChatView::SubscribeToRoom(const ChatRoomPtr& room) {
    UnsubscribeFromRoom(room);
    room->OnNewMessageReceived.Subscribe(this, &TeamChatView::OnNewMessageReceived);
    room->OnPresenceChanged.Subscribe(this, &TeamChatView::OnPresenceUpdated);
}

void TeamChatView::UnsubscribeFromRoom(const ChatRoomPtr& room) {
    room->OnNewMessageReceived.Unsubscribe(this, &TeamChatView::OnNewMessageReceived);
    room->OnPresenceChanged.Unsubscribe(this, &TeamChatView::OnPresenceUpdated);
}

// OnNewRequestPosted can carry two handlers of this view, HandleNewRequest for the list and
// OnRequestNewMessage for the badge, so the events are released by object and not by method.
void TeamChatView::OnDestroy() {
    if (ServiceLocator::Chat) {
        ServiceLocator::Chat->OnChatRoomLoaded.Unsubscribe(this);
    }
    if (ServiceLocator::Social && ServiceLocator::Social->Profiles()) {
        ServiceLocator::Social->Profiles()->OnMyProfileUpdated.Unsubscribe(this);
        ServiceLocator::Social->Profiles()->OnProfilesUpdated.Unsubscribe(this);
    }
    if (ServiceLocator::Teams) {
        ServiceLocator::Teams->OnNewRequestClickers.Unsubscribe(this);
        ServiceLocator::Teams->OnNewRequestPosted.Unsubscribe(this);
        ServiceLocator::Teams->OnCurrentTeamUpdated.Unsubscribe(this);
    }
    for (const ChatRoomPtr& room : {_teamRoom, _subdChat}) {
        if (room) {
            room->OnNewMessageReceived.Unsubscribe(this);
            room->OnPresenceChanged.Unsubscribe(this);
        }
    }
}

/// The requests of a member who has left the team go with them; the others follow the team's new copies, which the
/// answers from now on go into.
void TeamChatView::OnTeamUpdated(const TeamPtr& team) {
    if (!team) {
        // Out of the team, its room is no longer mine to read or write to.
        if (_teamRoom) {
            UnsubscribeFromRoom(_teamRoom);
            _teamRoom = nullptr;
        }
        OfferWriting();
        UpdateOnlineMembers();
        return;
    }
    if (IsReloading()) {
        return;
    }
    // The new copy is written into the entry itself, which the list shares, so no refill is needed
    // for it.
    for (const ChatItem& entry : _currentData) {
        if (TeamMemberRequestPtr current =
                entry->Request ? TeamChatEntries::CurrentCopy(*team, *entry->Request) : nullptr) {
            entry->Request = std::move(current);
        }
    }
    // My claim entries are not matched, so they stay whatever happens to the roster.
    const auto isLeftBehind = [&](const ChatItem& entry) {
        return entry->Request &&
               (entry->ChatItemType == ChatItemType::OtherRequest || entry->ChatItemType == ChatItemType::MyRequest) &&
               !team->GetMember(entry->Author);
    };
    // Giving up the key along with the entry lets the same request be listed again later, for
    // instance if the member comes back.
    const auto leaves = [&](const ChatItem& entry) {
        const bool left = isLeftBehind(entry);
        if (left) {
            LeavePlace(*entry);
        }
        return left;
    };
    if (std::erase_if(_currentData, leaves) > 0) {
        _chatContents->Refill(_currentData);
    }
}

/// My own lines and requests show my name and picture as they are now.
void TeamChatView::OnMyProfileUpdated(const PlayerProfilePtr& me) {
    if (!me || IsReloading()) {
        return;
    }
    // Profiles are compared by pointer, so entries that already hold this very object are not
    // drawn again.
    RedrawEntries([&](const ChatItemData& entry) { return entry.Author == me->PlayerId && entry.SentBy != me; },
                  [&](ChatItemData& entry) { entry.SentBy = me; });
}

/// Team-mates' lines and requests show their names and pictures as they are now.
void TeamChatView::OnProfilesUpdated(const std::vector<int64_t>& playerIds) {
    if (IsReloading()) {
        return;
    }
    // No change is passed here: the fresh copy made by RedrawEntries is enough to have the cell
    // draw the profile again. Lines without an author are passed over.
    RedrawEntries([&](const ChatItemData& entry) { return entry.Author > 0 && Contains(playerIds, entry.Author); });
}

void TeamChatView::RedrawEntries(const std::function<bool(const ChatItemData&)>& isChanged,
                                 const std::function<void(ChatItemData&)>& change) {
    bool anyChanged = false;
    for (ChatItem& entry : _currentData) {
        if (isChanged(*entry)) {
            // A cell draws afresh only when it is given another entry than the one it holds.
            // Changing the entry in place would leave the old name and picture on screen, so a
            // copy takes its position.
            entry = std::make_shared<ChatItemData>(*entry);
            if (change) {
                change(*entry);
            }
            anyChanged = true;
        }
    }
    if (anyChanged) {
        _chatContents->Refill(_currentData);
    }
}

// Reloading

Task<> TeamChatView::ReloadChatFromTeamRoom() {
    // One reload runs at a time, since two would both fill `_currentData`.
    if (_isReloading || !_teamRoom) {
        co_return;
    }
    // However the reload ends, the list is not left blocked or busy.
    SafeSetActive(LoadingScreen, true);
    ScopeGuard release([this] {
        SafeSetActive(LoadingScreen, false);
        _isReloading = false;
    });
    _isReloading = true;
    // Kept locally because `_teamRoom` can be replaced or cleared while the profiles load. The
    // comparison at the end also needs the room that was really read.
    const ChatRoomPtr room = _teamRoom;
    const int64_t myId = MyId();

    _currentData.clear();
    _chatContents->Init();
    _shown.clear();
    // The keys taken so far have just been thrown away. The new number tells coroutines still
    // waiting for a profile that they must claim their place again.
    ++_reloads;
    for (const ChatMessage& message : room->LoadedMessages()) {
        if (ChatItem entry = TeamChatEntries::FromHistory(message, room, myId, this); entry && TakePlace(*entry)) {
            _currentData.push_back(std::move(entry));
        }
    }
    // Roster entries are pushed without TakePlace; FromRoster is handed `_shown` instead.
    if (const TeamPtr team = MyTeam(); team && GameState::Player) {
        for (ChatItem& entry : TeamChatEntries::FromRoster(*team, GameState::Player->Record(),
                                                           ToUnixTime(GameTime::Now()), room, this, _shown)) {
            _currentData.push_back(std::move(entry));
        }
    }
    // History and roster come as two separate runs, so they are put into one order of time before
    // anything is shown.
    TeamChatEntries::SortByTime(_currentData);

    // The authors are gathered first so that one call loads them all, instead of one wait for each
    // entry. An author of several entries is in the list several times.
    std::vector<int64_t> authors;
    for (const ChatItem& entry : _currentData) {
        if (entry->Author > 0) {
            authors.push_back(entry->Author);
        }
    }
    const ProfileMap profiles = co_await LoadProfiles(std::move(authors));
    for (const ChatItem& entry : _currentData) {
        if (entry->Author <= 0) {
            continue;
        }
        if (PlayerProfilePtr profile = FindProfile(profiles, entry->Author)) {
            entry->SentBy = std::move(profile);
        } else {
            Log.Error("Failed to resolve author of sent item - player id {}", entry->Author);
            // An entry whose author is unknown becomes an empty cell instead of being erased. Its
            // key stays taken, so the same message arriving live is not added.
            entry->ChatItemType = ChatItemType::EmptyItem;
        }
    }
    // An empty room shows empty, not what the list showed of another room before.
    _chatContents->Populate(_currentData);
    _chatContents->ScrollToBottom(false, 1.0f);

    // The order matters here. The buffer is emptied first and the guard then clears
    // `_isReloading`; were the flag still set, each replayed handler would put its news back into
    // the buffer and nothing would be listed.
    const std::vector<std::function<void()>> buffered = std::exchange(_buffered, {});
    release.Release();
    // What the reload took in already is passed over.
    for (const std::function<void()>& news : buffered) {
        news();
    }
    // The replayed news may have lengthened the list since the first scroll.
    _chatContents->ScrollToBottom(false, 1.0f);
    UpdateOnlineMembers();
    // A room joined anew while this reload waited, whose own reload found this one running, is read in its turn: the
    // list shows and follows the room that the chat is in, not the one of a socket that dropped.
    if (_teamRoom && _teamRoom != room) {
        WrapErrors(ReloadChatFromTeamRoom());
    }
}

// What arrives

bool TeamChatView::HoldWhileReloading(std::function<void()> news) {
    if (!_isReloading) {
        return false;
    }
    _buffered.push_back(std::move(news));
    return true;
}

// True if the entry may be listed. For a given key the first call succeeds and later ones fail
// until LeavePlace frees it. An entry with an empty key is let in without being recorded.
bool TeamChatView::TakePlace(const ChatItemData& entry) {
    const std::string key = TeamChatEntries::ShownKey(entry);
    return key.empty() || _shown.insert(key).second;
}

void TeamChatView::LeavePlace(const ChatItemData& entry) {
    _shown.erase(TeamChatEntries::ShownKey(entry));
}

void TeamChatView::OnNewMessageReceived(const ChatMessage& msg) {
    if (IsLiveMessage(msg.MessageType)) {
        // Held back, it is not counted for the badge.
        if (HoldWhileReloading([this, msg] { WrapErrors(BeginAppendChatMessage(msg)); })) {
            return;
        }
        // The list grows even while the chat is hidden, as hiding it does not end the room's
        // subscription.
        WrapErrors(BeginAppendChatMessage(msg));
    }
    OnNewMessage();
}

Task<> TeamChatView::BeginAppendChatMessage(ChatMessage msg) {
    auto entry = std::make_shared<ChatItemData>(this);
    entry->ChatItemType = ChatItemType::EmptyItem;
    entry->UniqueId = msg.UniqueId;
    // The place is claimed before the wait below. Claimed after it, two deliveries of one message
    // could both pass while their profiles load.
    if (!TakePlace(*entry)) {
        co_return;
    }
    const int reloads = _reloads;
    // Without an author there is no profile to wait for. Team news gets its own kind, and any
    // other message with an id of 0 or less stays an empty cell.
    if (msg.SentBy <= 0) {
        if (msg.MessageType == ChatMessageType::TeamUpdate) {
            entry->ChatItemType = ChatItemType::TeamUpdate;
        }
    } else {
        const ProfileMap profiles = co_await LoadProfiles({msg.SentBy});
        entry->Author = msg.SentBy;
        entry->ChatItemType = msg.SentBy == MyId() ? ChatItemType::MyMessage : ChatItemType::OtherMessage;
        entry->SentBy = FindProfile(profiles, msg.SentBy);
        if (!entry->SentBy) {
            entry->ChatItemType = ChatItemType::EmptyItem;
        }
    }
    entry->InChatRoom = _teamRoom;
    entry->SentOn = msg.SentOn;
    entry->ItemText = msg.Text;
    Append(entry, reloads);
}

// If the key was taken at reload 3 and the count is now 4, `_shown` has been rebuilt and may
// already hold this item, so the place is claimed anew. If the numbers match, the place is still
// held, and claiming it again would fail and lose the entry.
void TeamChatView::Append(const ChatItem& entry, int reloadsWhenTaken) {
    if (reloadsWhenTaken != _reloads && !TakePlace(*entry)) {
        return;
    }
    _currentData.push_back(entry);
    // Runs after the push so that the new line is counted, and before the list's own Append so
    // that the list has room for it.
    ForgetOldestLines();
    _chatContents->Append(entry, true);
}

/// The list holds no more lines than the room, the newest of them; requests and claims stay.
void TeamChatView::ForgetOldestLines() {
    const auto isLine = [](const ChatItem& entry) { return !entry->Request; };
    // Computed with signs, so a short list gives a negative number instead of wrapping round. With
    // a limit of 100, 98 lines give -2 and nothing goes, while 101 give 1 and the oldest goes.
    auto excess =
        std::ranges::count_if(_currentData, isLine) - static_cast<std::ptrdiff_t>(ChatRoom::MaxLoadedMessages);
    if (excess <= 0) {
        return;
    }
    std::vector<ChatItem> forgotten;
    // Matches are taken from the front, where the oldest lines are, until the excess is used up.
    // Requests in between are stepped over and keep their order.
    std::erase_if(_currentData, [&](const ChatItem& entry) {
        if (excess == 0 || !isLine(entry)) {
            return false;
        }
        --excess;
        LeavePlace(*entry);
        forgotten.push_back(entry);
        return true;
    });
    _chatContents->Remove(forgotten);
}

void TeamChatView::HandleNewRequest(const TeamMemberPtr& member, const TeamMemberRequestPtr& req) {
    // Holding comes first, so during a reload even a request that will be refused is stored and is
    // checked when it is replayed.
    if (HoldWhileReloading([this, member, req] { HandleNewRequest(member, req); }) || !member || !req ||
        req->Type != TeamMemberRequest::RequestTypeSwap) {
        return;
    }
    WrapErrors(BeginAppendNewRequest(member, req));
}

Task<> TeamChatView::BeginAppendNewRequest(TeamMemberPtr member, TeamMemberRequestPtr req) {
    auto entry = std::make_shared<ChatItemData>(this);
    entry->ChatItemType = member->PlayerId == MyId() ? ChatItemType::MyRequest : ChatItemType::OtherRequest;
    entry->Request = std::move(req);
    // The type and the request are set before this call because the key is made from the entry.
    if (!TakePlace(*entry)) {
        co_return;
    }
    const int reloads = _reloads;
    const ProfileMap profiles = co_await LoadProfiles({member->PlayerId});
    PlayerProfilePtr profile = FindProfile(profiles, member->PlayerId);
    if (!profile) {
        // After a reload the key in `_shown` may belong to the entry that the reload listed, so it
        // is given up only if no reload came between. The dropped request can then be listed if it
        // is reported again.
        if (reloads == _reloads) {
            LeavePlace(*entry);
        }
        co_return;
    }
    entry->SentBy = std::move(profile);
    entry->InChatRoom = _teamRoom;
    entry->Author = member->PlayerId;
    // `req` was moved into the entry above and is null by now, so the time is read through the
    // entry.
    entry->SentOn = entry->Request->PostedOn;
    Append(entry, reloads);
}

void TeamChatView::HandleNewRequestClickers(const TeamMemberPtr& owningMember,
                                            const TeamMemberRequestPtr& teamMemberRequest,
                                            const std::vector<RequestClicker>& newClickers) {
    if (HoldWhileReloading([this, owningMember, teamMemberRequest, newClickers] {
            HandleNewRequestClickers(owningMember, teamMemberRequest, newClickers);
        })) {
        return;
    }
    // Only a request of mine that is full and not yet claimed gets a claim entry. With a maximum
    // of 5, the fourth answer stops here and the fifth goes on.
    if (!owningMember || !teamMemberRequest || owningMember->PlayerId != MyId() ||
        static_cast<int64_t>(teamMemberRequest->Clickers.size()) < teamMemberRequest->ClickersMax ||
        (GameState::Player && TeamChatEntries::IsClaimRecorded(GameState::Player->Record(), *teamMemberRequest))) {
        return;
    }
    auto entry = std::make_shared<ChatItemData>(this);
    entry->Author = owningMember->PlayerId;
    entry->Request = teamMemberRequest;
    entry->ChatItemType = ChatItemType::ClickerMessage;
    entry->InChatRoom = _teamRoom;
    // Each answer that comes after the request is full would add one more.
    if (TakePlace(*entry)) {
        WrapErrors(BeginAppendNewRequestClicker(entry));
    }
}

// The caller has already claimed the place, so a failure to load the profile must give it back.
Task<> TeamChatView::BeginAppendNewRequestClicker(ChatItem entry) {
    const int reloads = _reloads;
    const ProfileMap profiles = co_await LoadProfiles({entry->Author});
    entry->SentBy = FindProfile(profiles, entry->Author);
    if (!entry->SentBy) {
        Log.Error("Dropping new request clicker on the floor since we couldn't load their profile");
        if (reloads == _reloads) {
            LeavePlace(*entry);
        }
        co_return;
    }
    Append(entry, reloads);
}

// The badge

void TeamChatView::SubToChat() {
    const TeamPtr team = MyTeam();
    const ChatRoomPtr room = ServiceLocator::Chat ? ServiceLocator::Chat->TeamChat() : nullptr;
    // Subscribed before the check for a room, so that a room which loads later leads back here
    // through OnChatRoomLoaded and the badge starts to count then.
    if (ServiceLocator::Chat) {
        ServiceLocator::Chat->OnChatRoomLoaded.Unsubscribe(this, &TeamChatView::OnChatRoomLoaded);
        ServiceLocator::Chat->OnChatRoomLoaded.Subscribe(this, &TeamChatView::OnChatRoomLoaded);
    }
    if (!team || !room) {
        SafeSetActive(ChatBadge, false);
        return;
    }
    if (_subdChat) {
        _subdChat->OnNewMessageReceived.Unsubscribe(this, &TeamChatView::OnNewMessageReceived);
    }
    _subdChat = room;
    _subdChat->OnNewMessageReceived.Unsubscribe(this, &TeamChatView::OnNewMessageReceived);
    _subdChat->OnNewMessageReceived.Subscribe(this, &TeamChatView::OnNewMessageReceived);
    // The team service exists here, because MyTeam gives a team only through it.
    ServiceLocator::Teams->OnNewRequestPosted.Unsubscribe(this, &TeamChatView::OnRequestNewMessage);
    ServiceLocator::Teams->OnNewRequestPosted.Subscribe(this, &TeamChatView::OnRequestNewMessage);
}

void TeamChatView::ClearBadge() {
    _numUnseenChats = 0;
    SafeSetActive(ChatBadge, false);
}

// The room's subscriptions stay, so messages from now on raise the badge, counting from zero.
void TeamChatView::OnChatTabHidden() {
    _isShowing = false;
    _numUnseenChats = 0;
}

void TeamChatView::OnRequestNewMessage(const TeamMemberPtr& /*member*/, const TeamMemberRequestPtr& /*request*/) {
    OnNewMessage();
}

void TeamChatView::OnNewMessage() {
    if (_isShowing) {
        return;
    }
    ++_numUnseenChats;
    SafeSetActive(ChatBadge, true);
    SafeSetText(ChatBadgeLabel, FormatGrouped(_numUnseenChats));
}

// Who is online

void TeamChatView::OnPresenceUpdated() {
    UpdateOnlineMembers();
}

void TeamChatView::UpdateOnlineMembers() {
    const TeamPtr team = MyTeam();
    // Without a room or a team the label is blank, unlike the dash that Init shows until the first
    // count.
    if (!_teamRoom || !team) {
        SafeSetText(OnlineMemberCountLabel, "");
        return;
    }
    SafeSetText(OnlineMemberCountLabel,
                Loc::alize("guild_capacity_label",
                           {{"curr", FormatGrouped(static_cast<int64_t>(_teamRoom->PlayersCurrentlyHere().size()))},
                            {"max", FormatGrouped(team->MaxCapacity)}}));
}

// Writing

void TeamChatView::OnMessageClicked() {
    if (!_isWriting && _teamRoom) {
        WrapErrors(BeginAuthorMessage());
    }
}

Task<> TeamChatView::BeginAuthorMessage() {
    // The flag is held until the coroutine ends, whichever way it returns, and keeps a second
    // keyboard from opening over the first.
    const ScopeGuard writing = HoldFlag(_isWriting);
    const KeyboardEntryResult entry = co_await FullScreenKeyboardDialog::Display(
        _partialTextBuffer, KeyboardType::Default, GameConstants::MaxChatMessageLen);
    const std::string text = Trim(entry.TextEntry);
    // A line that no room took, as one written while its room went, is kept for the next opening.
    if (!entry.DidSubmit || (!text.empty() && !_teamRoom)) {
        _partialTextBuffer = text;
        co_return;
    }
    _partialTextBuffer.clear();
    // The message shows when the room sends it back, like everybody else's.
    if (!text.empty()) {
        // `_teamRoom` is set here: a text that is not empty has already returned above if there
        // was no room, and nothing waits in between.
        _teamRoom->SendUserMessage(ReplaceSmartQuotes(text));
    }
}

// Asking for help

void TeamChatView::OnRequestClicked() {
    Log.Info("Request clicked");
    if (!_isPostingRequest) {
        WrapErrors(BeginRequestCreation());
    }
}

Task<> TeamChatView::BeginRequestCreation() {
    const ScopeGuard posting = HoldFlag(_isPostingRequest);
    Stats::Count(StatsAction::request_send, {{StatsProp::request_type, SwapRequest}});
    // Up at once, so that the request cannot be sent twice; afterwards as the cool-down says, however the post ended.
    SafeSetActive(RequestCoolDownButton, true);
    // Declared after `posting`, so it runs first at the end: the cover is brought up to date
    // before Update is allowed to look at it again.
    const ScopeGuard coolDown([this] { ShowRequestCoolDown(); });
    if (!ServiceLocator::Teams) {
        co_return;
    }
    // Noted before the wait, to tell afterwards whether the player is still where they asked.
    const UIManager::Shown asking = ServiceLocator::UI->WhatShows();
    const std::optional<social::CreateRequestResponse> response =
        co_await ServiceLocator::Teams->PostTeamRequest(SwapRequest);
    if (!response) {
        // The request may have been posted: the next post is told what this one did. That no answer came is told
        // where the player asked; once they have gone into a game or opened something, the chat shows what the team
        // heard when they come back, and the request button is offered again unless the post went through.
        if (ServiceLocator::UI->StillShows(asking)) {
            co_await TeamViews::TellUnanswered();
        }
        co_return;
    }
    if (!response->NewRequest) {
        co_return;
    }
    if (const TeamPtr team = MyTeam()) {
        // The team's own event may report the same request; whichever comes first takes the place
        // and the other is dropped. A member missing from the roster comes as null, which
        // HandleNewRequest turns away.
        HandleNewRequest(team->GetMember(MyId()), response->NewRequest);
    }
}

} // namespace glimmer
