#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "ui/teamchat/ChatItemData.h"

#include <map>
#include <vector>

namespace glimmer {

class AnimatedTextLabel;
class ChatListView;

/// The base of every cell of the team chat.
class BaseChatMessage : public ListCell {
public:
    /// Draws the entry afresh only when it is another entry than the one it holds.
    virtual void SetData(ChatItem data, Ref<ChatListView> containingView);
    /// Along the list.
    virtual float GetCellHeight(const ChatItemData& data);
    virtual void Refresh() {}

    float CellHeight() const { return Setting<float>("cellHeight"); }

    Ref<ChatListView> ContainingView;
    ChatItem Data;
    int32_t CellIndex = 0;

protected:
    virtual void OnNewDataReceived() {}
};

/// The chat's recycling list: the entries in display order, each drawn by the cell of its kind.
/// `UI/TeamChat/ChatListView.qml`
class ChatListView final : public Behaviour, public IListSource {
public:
    /// Before every reload of the chat.
    void Init();
    /// Shows these entries in place of what it showed, from the start.
    void Populate(const std::vector<ChatItem>& cellData);
    /// Adds one at the end. It follows the end only for my own entries and when the reader was at the end;
    /// otherwise the reader stays where they were.
    void Append(ChatItem itemData, bool scrollToBottom);
    /// Takes these entries out, and the reader goes on reading where they were.
    void Remove(const std::vector<ChatItem>& entries);
    /// `Populate`, where the reader stands.
    void Refill(const std::vector<ChatItem>& cellData);
    /// Nothing for an empty list. An offset of 0 keeps the present one.
    void ScrollToBottom(bool animate, float scrollerOffset);

    const std::vector<ChatItem>& Entries() const { return _cellData; }
    RecyclingList& Scroller() const { return *_scroller; }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

    const Prefab& GetCellPrefab(int dataIndex) const;
    const Prefab& GetCellPrefab(const ChatItemData& data) const;

private:
    Task<> JumpToEnd(ListJump jump);
    /// A copy of the template, out of sight, on which heights are measured.
    BaseChatMessage* SampleOf(const Prefab& cellTemplate);
    void ShowEmptyState();

    Element<RecyclingList> _scroller{this, "scroller"};
    Element<> _emptyState{this, "emptyState", Presence::Optional};
    Template MyMessagePrefab{this, "myMessagePrefab"};
    Template OtherMessagePrefab{this, "otherMessagePrefab"};
    Template TeamUpdatePrefab{this, "teamUpdatePrefab"};
    Template SystemMessagePrefab{this, "systemMessagePrefab"};
    Template MyGiftRequestPrefab{this, "myGiftRequestPrefab"};
    Template OtherGiftRequestPrefab{this, "otherGiftRequestPrefab"};
    Template ClickRequestPrefab{this, "clickRequestPrefab"};
    Template EmptyMessagePrefab{this, "emptyMessagePrefab"};

    std::vector<ChatItem> _cellData;
    std::map<const void*, Ref<BaseChatMessage>> _samples;
    /// Each entry's height at the width it was measured for.
    std::map<const ChatItemData*, std::pair<float, float>> _heights;
    bool _isInitialised = false;
};

/// What the cells that keep their entry up to date share: the entry shown and a refresh once a second.
class LiveChatMessage : public BaseChatMessage {
protected:
    void Update() override;
    /// The parts that change with time: the "ago" text, the online mark, the progress and the buttons.
    virtual void Tick() {}
    void OnNewDataReceived() override;
    /// Loads the author's picture into `frame`. A picture that arrives after the cell moved on is dropped.
    Task<> BeginRenderProfilePic(Ref<GameObject> frame);

    ChatItem currRecord;
    double lastTick = 0;
    int64_t currPid = 0;

    static constexpr double tickRate = 1.0;
};

/// A cell whose height follows its text: the messages and team news.
class TextChatMessage : public LiveChatMessage {
public:
    float GetCellHeight(const ChatItemData& data) override;

protected:
    std::string ShownText(const ChatItemData& data) const;
    void Tick() override { UpdateTimeStamp(); }
    virtual void UpdateTimeStamp();

    Element<glimmer::TextLabel> SentOnLabel{this, "sentOnLabel"};
    /// The rectangle whose width the text is laid out at.
    Element<> TextLabelRT{this, "textLabelRT"};
    // Last, as it hides the name of its class in here.
    Element<glimmer::TextLabel> TextLabel{this, "textLabel"};
};

/// A message of mine. `UI/TeamChat/ChatMessageMine.qml`
class ChatMessageMine : public TextChatMessage {
protected:
    void OnNewDataReceived() override;

    Element<> ProfilePicture{this, "profilePicture"};
    Element<glimmer::TextLabel> ScreenNameLabel{this, "screenNameLabel"};
};

/// A team-mate's message, with whether the author is in the room now. `UI/TeamChat/ChatMessageOther.qml`
class ChatMessageOther final : public ChatMessageMine {
protected:
    void OnNewDataReceived() override;
    void UpdateTimeStamp() override;

private:
    Element<> OnlineBadge{this, "onlineBadge"};
};

/// News of the team, without a name or a picture. `UI/TeamChat/ChatMessageTeamUpdate.qml`
class ChatMessageTeamUpdate final : public TextChatMessage {
protected:
    void OnNewDataReceived() override;
};

/// A help request: who asked, for what, and how many have answered. `UI/TeamChat/ChatMessageMyRequest.qml`
class ChatMessageMyRequest : public LiveChatMessage {
protected:
    void OnNewDataReceived() override;
    void Tick() override { Render(); }
    virtual void Render();

    Element<> ProfilePicture{this, "profilePicture"};
    Element<TextLabel> ScreenNameLabel{this, "screenNameLabel"};
    Element<TextLabel> ProgressLabel{this, "progressLabel"};
    Element<Slider> FillBar{this, "fillBar"};
    Element<TextLabel> RequestTypeLabel{this, "requestTypeLabel"};
    Element<TextLabel> RequestDescLabel{this, "requestDescLabel"};
};

/// A team-mate's request, with the button that answers it. `UI/TeamChat/ChatMessageOtherRequest.qml`
class ChatMessageOtherRequest final : public ChatMessageMyRequest {
public:
    void OnHelpClicked();
    void OnHelpInvalidClicked();

protected:
    void OnNewDataReceived() override;
    void Render() override;

private:
    Task<> BeginHelpClick();

    Element<> SendingState{this, "sendingState"};
    Element<AnimatedTextLabel> SendingText{this, "sendingText"};
    Element<> HelpButton{this, "helpButton"};
    Element<> HelpInvalidButton{this, "helpInvalidButton"};
    Element<> HelpButtonDooberSpawn{this, "helpButtonDooberSpawn"};
    Element<> DooberTargetDummy{this, "dooberTargetDummy"};
    Tap _help{this, "helpButton", &ChatMessageOtherRequest::OnHelpClicked};
    Tap _helpInvalid{this, "helpInvalidTap", &ChatMessageOtherRequest::OnHelpInvalidClicked};
};

/// My full request: the reward it earned me and the button that collects it. `UI/TeamChat/ChatMessageClicker.qml`
class ChatMessageClicker final : public LiveChatMessage {
public:
    void OnClaimClicked();

protected:
    void OnNewDataReceived() override;
    void Tick() override { Render(); }

private:
    void Render();
    Task<> BeginClaimClick();

    Element<> ProfilePicture{this, "profilePicture"};
    Element<TextLabel> ScreenNameLabel{this, "screenNameLabel"};
    Element<TextLabel> RequestTypeLabel{this, "requestTypeLabel"};
    Element<TextLabel> RequestDescLabel{this, "requestDescLabel"};
    Element<TextLabel> QuantityLabel{this, "quantityLabel"};
    Element<> Icon{this, "icon"};
    Element<> ClaimButton{this, "claimButton"};
    Element<> AlreadyClaimedState{this, "alreadyClaimedState"};
    Element<> ClaimingState{this, "claimingState"};
    Element<AnimatedTextLabel> ClaimedText{this, "claimedText"};
    Element<AnimatedTextLabel> ClaimingText{this, "claimingText"};
    Tap _claim{this, "claimButton", &ChatMessageClicker::OnClaimClicked};
};

/// Shows nothing. `UI/TeamChat/ChatMessageEmpty.qml`
class ChatMessageEmpty final : public BaseChatMessage {};

} // namespace glimmer
