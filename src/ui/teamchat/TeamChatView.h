#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "ui/teamchat/ChatListView.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace glimmer {

/// The team's chat: the room's messages, the team's open help requests and my rewards to collect, in one list that
/// follows what arrives; a badge that counts what arrived while it was not on screen; who is online; and the two
/// buttons that write a message and ask for swaps. The teams tab and the team dialog hold it and call it as below.
/// `UI/TeamChat/TeamChatView.qml`
class TeamChatView final : public Behaviour {
public:
    static constexpr auto SwapRequest = "SwapRequest";

    /// Shows the chat. Called when it comes on screen with a team.
    void Init();
    /// Counts what arrives for the badge. Called when the teams tab shows, and when the team or its status changes.
    void SubToChat();
    /// Called before `SubToChat` when the team or its status changes.
    void ClearBadge();
    void OnChatTabHidden();

    void OnRequestClicked();
    void OnMessageClicked();

    /// The one place that builds the whole list afresh.
    Task<> ReloadChatFromTeamRoom();

    static bool CompareChatItemsByTimestamp(const ChatItem& x, const ChatItem& y) { return x->SentOn < y->SentOn; }

    const ChatRoomPtr& TeamRoom() const { return _teamRoom; }
    int NumUnseenChats() const { return _numUnseenChats; }
    bool IsShowing() const { return _isShowing; }
    bool IsReloading() const { return _isReloading; }
    const std::vector<ChatItem>& CurrentData() const { return _currentData; }
    const std::string& PartialTextBuffer() const { return _partialTextBuffer; }
    ChatListView& ChatContents() const { return *_chatContents; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static TeamPtr MyTeam();

    /// Covers the request button while the player may not ask, as the cool-down says now.
    void ShowRequestCoolDown();
    /// A line is written only into a room that can take it.
    void OfferWriting();

    void OnChatRoomLoaded(const ChatRoomPtr& room);
    void HandleNewRequestClickers(const TeamMemberPtr& owningMember, const TeamMemberRequestPtr& teamMemberRequest,
                                  const std::vector<RequestClicker>& newClickers);
    void HandleNewRequest(const TeamMemberPtr& member, const TeamMemberRequestPtr& req);
    void OnRequestNewMessage(const TeamMemberPtr& member, const TeamMemberRequestPtr& request);
    void OnNewMessageReceived(const ChatMessage& msg);
    void OnPresenceUpdated();
    void OnMyProfileUpdated(const PlayerProfilePtr& me);
    void OnProfilesUpdated(const std::vector<int64_t>& playerIds);
    /// Gives the entries that changed new copies, changed so, so that their cells draw them again.
    void RedrawEntries(const std::function<bool(const ChatItemData&)>& isChanged,
                       const std::function<void(ChatItemData&)>& change = {});
    void OnTeamUpdated(const TeamPtr& team);
    void OnNewMessage();
    void UpdateOnlineMembers();

    void SubscribeToRoom(const ChatRoomPtr& room);
    void UnsubscribeFromRoom(const ChatRoomPtr& room);

    /// Keeps what the room or the team tells while the list reloads, to be taken in once it is done, as the reload
    /// read them before it came. Tells whether it was kept.
    bool HoldWhileReloading(std::function<void()> news);

    Task<> BeginAppendChatMessage(ChatMessage msg);
    Task<> BeginAppendNewRequest(TeamMemberPtr member, TeamMemberRequestPtr req);
    Task<> BeginAppendNewRequestClicker(ChatItem entry);
    Task<> BeginAuthorMessage();
    Task<> BeginRequestCreation();
    /// Takes the entry's place in the list, which it is drawn into once its author is known; false where the list
    /// shows it, or draws it, already.
    bool TakePlace(const ChatItemData& entry);
    /// Gives the place back, for an entry that will not be drawn.
    void LeavePlace(const ChatItemData& entry);
    /// Puts an entry that took its place at the end, once drawn. A reload since, which built the list anew, may have
    /// taken it in already, and then it is left out.
    void Append(const ChatItem& entry, int reloadsWhenTaken);
    void ForgetOldestLines();

    Element<TextLabel> OnlineMemberCountLabel{this, "onlineMemberCountLabel"};
    Element<> LoadingScreen{this, "loadingScreen"};
    Element<ChatListView> _chatContents{this, "chatContents"};
    Element<> RequestCoolDownButton{this, "requestCoolDownButton"};
    Element<Button> MessageButton{this, "messageButton"};
    Element<> ChatBadge{this, "chatBadge", Presence::Optional};
    Element<TextLabel> ChatBadgeLabel{this, "chatBadgeLabel", Presence::Optional};
    Tap _request{this, "requestButton", &TeamChatView::OnRequestClicked};
    Tap _message{this, "messageButton", &TeamChatView::OnMessageClicked};

    ChatRoomPtr _teamRoom;
    int32_t _numUnseenChats = 0;
    bool _isShowing = false;
    ChatRoomPtr _subdChat;
    std::vector<ChatItem> _currentData;
    /// The room's lines and the team's requests and answers that came while the list reloaded, in the order they came.
    std::vector<std::function<void()>> _buffered;
    /// What the list shows or is drawing, by `TeamChatEntries::ShownKey`, so that each shows once; and the open
    /// requests that the list does not show, whose news it passes over.
    std::set<std::string, std::less<>> _shown;
    /// How many reloads have built the list anew.
    int _reloads = 0;
    bool _isReloading = false;
    bool _isPostingRequest = false;
    bool _isWriting = false;
    /// When the cover over the request button was last held against the cool-down, in real seconds.
    double _lastCoolDownLook = 0;
    std::string _partialTextBuffer;
};

} // namespace glimmer
