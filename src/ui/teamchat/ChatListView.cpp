/*
 * Shows the team chat as a recycling list: ChatListView holds the entries and tells the scroller
 * their heights and cells, and each cell class draws one kind of entry. An entry reaches a cell
 * through GetCellView and SetData, which calls OnNewDataReceived; the request cells draw their
 * changing part in Render. Heights are measured on hidden sample cells and cached by entry and
 * width. Taps on request cells start coroutines, and a cell may be given another entry while one
 * waits, so ids are compared afterwards.
 */
#include "ui/teamchat/ChatListView.h"

#include "base/GameState.h"
#include "base/HapticsManager.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/StringUtils.h"
#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/helpers/SafeSet.h"
#include "ui/widgets/Animators.h"
#include "ui/widgets/rewards/Doober.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ChatListView"};

/// A reader this far down the list counts as at its end, and is taken along to what arrives.
constexpr float FollowFromFraction = 0.95f;
constexpr float FollowSeconds = 0.2f;

int64_t MyId() {
    return GameState::Player ? GameState::Player->Id() : 0;
}

const game::Player* MyRecord() {
    return GameState::Player ? &GameState::Player->Record() : nullptr;
}

/// The team client marks an answer claimed while its claim is sent, so which answer a claim takes changes meanwhile:
/// whether any claim of the request is under way is asked of every answer.
bool IsAnyClaimUnderWay(const TeamMemberRequest& request) {
    return ServiceLocator::Teams && std::ranges::any_of(request.Clickers, [&](const auto& clicker) {
               return ServiceLocator::Teams->IsBeingClaimed(request, clicker.first);
           });
}

bool IsClaimRecorded(const TeamMemberRequest& request) {
    return MyRecord() && TeamChatEntries::IsClaimRecorded(*MyRecord(), request);
}

/// The request of an entry as the team now has it; the entry's own copy while the team has none.
TeamMemberRequestPtr RequestOf(const ChatItemData* record) {
    if (!record || !record->Request) {
        return nullptr;
    }
    // Looked up at each call and not kept: a refresh of the team replaces its request objects, and
    // the entry's own copy would go on showing the answers from before it.
    const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    const TeamMemberRequestPtr current = team ? TeamChatEntries::CurrentCopy(*team, *record->Request) : nullptr;
    return current ? current : record->Request;
}

} // namespace

GLIMMER_SCRIPT(ChatListView);
GLIMMER_SCRIPT(ChatMessageMine);
GLIMMER_SCRIPT(ChatMessageOther);
GLIMMER_SCRIPT(ChatMessageTeamUpdate);
GLIMMER_SCRIPT(ChatMessageMyRequest);
GLIMMER_SCRIPT(ChatMessageOtherRequest);
GLIMMER_SCRIPT(ChatMessageClicker);
GLIMMER_SCRIPT(ChatMessageEmpty);

// The list

void ChatListView::Init() {
    if (!std::exchange(_isInitialised, true)) {
        _scroller->SetSource(this);
    }
    ShowEmptyState();
    _scroller->ReloadData();
}

void ChatListView::Populate(const std::vector<ChatItem>& cellData) {
    // An entry of the same kind and text keeps the height that it was measured at: a refill, which a new name or
    // picture brings, lays out only the texts that are new, where laying out every line of a full chat again took
    // longer than a frame.
    std::map<std::pair<ChatItemType, std::string_view>, std::pair<float, float>> measured;
    // The keys are views into the texts of entries that _cellData still holds, so the old list has
    // to outlive the lookups below and is cleared only after them. Entries without a text, such as
    // requests, share one key for each kind.
    for (const ChatItem& entry : _cellData) {
        if (const auto* known = FindOrNull(_heights, entry.get())) {
            measured.emplace(std::pair{entry->ChatItemType, std::string_view(entry->ItemText)}, *known);
        }
    }
    std::map<const ChatItemData*, std::pair<float, float>> heights;
    for (const ChatItem& entry : cellData) {
        if (const auto* known =
                FindOrNull(measured, std::pair{entry->ChatItemType, std::string_view(entry->ItemText)})) {
            heights.emplace(entry.get(), *known);
        }
    }
    // Heights are keyed by the entry's address. Replacing the whole map drops the entries that
    // left, whose addresses a later allocation could reuse and so inherit a height that is not
    // theirs.
    _heights = std::move(heights);
    _cellData.clear();
    for (const ChatItem& entry : cellData) {
        entry->CellIndex = static_cast<int32_t>(_cellData.size());
        _cellData.push_back(entry);
    }
    ShowEmptyState();
    _scroller->ReloadData(0);
}

void ChatListView::Append(ChatItem itemData, bool scrollToBottom) {
    // Read before the list grows, since the same place is a smaller fraction of a longer list. A
    // reader at 0.97 is taken along to what arrives; one at 0.5 only to an entry of their own.
    const float norm = _scroller->NormalizedPosition();
    // Everything was in sight, or the reader was down at the end.
    const bool wasAtEnd = _scroller->MaxScrollPosition() <= 0 || norm >= FollowFromFraction;
    // Has to be read before itemData is moved into the list, which leaves it empty.
    const bool isMine = itemData->Author == MyId();
    itemData->CellIndex = static_cast<int32_t>(_cellData.size());
    _cellData.push_back(std::move(itemData));
    ShowEmptyState();
    // A reader who had scrolled up to read stays where they were, the list that follows the end goes on moving
    // towards it, and the lines in sight are not drawn again.
    _scroller->AppendData();
    if (scrollToBottom && (isMine || wasAtEnd)) {
        ScrollToBottom(true, norm);
    }
}

void ChatListView::Remove(const std::vector<ChatItem>& entries) {
    std::vector<int> removed;
    std::vector<ChatItem> kept;
    kept.reserve(_cellData.size());
    for (std::size_t index = 0; index < _cellData.size(); ++index) {
        ChatItem& entry = _cellData[index];
        if (Contains(entries, entry)) {
            // These are indexes into the list as it was, in rising order, while the entries that
            // stay are renumbered without gaps. Taking the entries at 1 and 3 out of five gives
            // {1, 3}, and those at 0, 2 and 4 become 0, 1 and 2.
            removed.push_back(static_cast<int>(index));
            _heights.erase(entry.get());
        } else {
            entry->CellIndex = static_cast<int32_t>(kept.size());
            kept.push_back(std::move(entry));
        }
    }
    if (removed.empty()) {
        return;
    }
    _cellData = std::move(kept);
    ShowEmptyState();
    _scroller->RemoveData(removed);
}

void ChatListView::Refill(const std::vector<ChatItem>& cellData) {
    // Taken before Populate reloads the list and put back afterwards, so that a refill does not
    // move what the reader is looking at.
    const float pos = _scroller->ScrollPosition();
    Populate(cellData);
    _scroller->SetScrollPosition(pos);
}

void ChatListView::ScrollToBottom(bool animate, float scrollerOffset) {
    if (_cellData.empty()) {
        return;
    }
    // An offset of 0 counts as none given, and the current position is used instead. The jump is
    // not awaited, so ScrollToBottom returns before the list has reached its end.
    WrapErrors(JumpToEnd({.ScrollerOffset = scrollerOffset > 0 ? scrollerOffset : _scroller->NormalizedPosition(),
                          .CellOffset = 1.0f,
                          .Duration = animate ? FollowSeconds : 0,
                          .Easing = Ease::Linear,
                          .LoopDirection = ListJump::Direction::Closest}));
}

// Needs at least one cell, as it aims at the index count - 1; ScrollToBottom returns early on an
// empty list. The jump is taken by value because the coroutine can outlive the caller's temporary.
Task<> ChatListView::JumpToEnd(ListJump jump) {
    co_await _scroller->JumpToDataIndex(GetNumberOfCells() - 1, jump);
    const float norm = _scroller->NormalizedPosition();
    if (std::isinf(norm) || norm == 0) {
        _scroller->ReloadData(0);
    }
    // The jump puts the last cell's foot at the view's foot; the list's own margin below it comes into sight too.
    if (IsDestroyed()) {
        co_return;
    }
    _scroller->SetScrollPosition(_scroller->MaxScrollPosition());
}

void ChatListView::ShowEmptyState() {
    SafeSetActive(_emptyState, _cellData.empty());
}

const Prefab& ChatListView::GetCellPrefab(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) {
        return EmptyMessagePrefab;
    }
    return GetCellPrefab(*_cellData[dataIndex]);
}

// Hands out references to the list's own prefab members and no copies, because SampleOf uses the
// address as the key of its sample cell. EmptyItem and any value without a case of its own take
// the default.
const Prefab& ChatListView::GetCellPrefab(const ChatItemData& data) const {
    switch (data.ChatItemType) {
    case ChatItemType::MyMessage:
        return MyMessagePrefab;
    case ChatItemType::OtherMessage:
        return OtherMessagePrefab;
    case ChatItemType::MyRequest:
        return MyGiftRequestPrefab;
    case ChatItemType::OtherRequest:
        return OtherGiftRequestPrefab;
    case ChatItemType::TeamUpdate:
        return TeamUpdatePrefab;
    case ChatItemType::SystemMessage:
        return SystemMessagePrefab;
    case ChatItemType::ClickerMessage:
        return ClickRequestPrefab;
    default:
        return EmptyMessagePrefab;
    }
}

// Makes one hidden cell for a prefab at its first use and keeps it for measuring, so that a height
// can be told before any visible cell shows the entry. The result is null when no cell could be
// instantiated.
BaseChatMessage* ChatListView::SampleOf(const Prefab& cellTemplate) {
    Ref<BaseChatMessage>& sample = _samples[&cellTemplate];
    if (!sample) {
        sample = cellTemplate.Instantiate<BaseChatMessage>(*this);
        if (sample) {
            sample->SetActive(false);
        }
    }
    return sample.Get();
}

float ChatListView::GetCellViewSize(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) {
        return 0;
    }
    const ChatItemData& entry = *_cellData[dataIndex];
    const float width = Size().X;
    // A height holds only for the width it was measured at, as text wraps differently at another.
    // An entry stored as {600, 84} returns 84 at width 600; at 720 it is measured again and the
    // stored pair is overwritten.
    if (const auto* known = FindOrNull(_heights, &entry); known && known->first == width) {
        return known->second;
    }
    BaseChatMessage* const sample = SampleOf(GetCellPrefab(entry));
    const float height = sample ? sample->GetCellHeight(entry) : 0;
    _heights[&entry] = {width, height};
    return height;
}

Ref<ListCell> ChatListView::GetCellView(RecyclingList& list, int dataIndex) {
    // The list may hand back a cell that showed another entry before, so SetData has to follow
    // before the cell is returned. There, at() throws for an index outside the list, where
    // GetCellPrefab would merely choose the empty cell.
    const Ref<BaseChatMessage> cell = list.GetCellView<BaseChatMessage>(GetCellPrefab(dataIndex));
    if (!cell) {
        throw LayoutError("A cell of the team chat needs a script that derives from BaseChatMessage");
    }
    cell->SetData(_cellData.at(dataIndex), this);
    return cell;
}

// Every cell

void BaseChatMessage::SetData(ChatItem data, Ref<ChatListView> containingView) {
    ContainingView = std::move(containingView);
    CellIndex = data->CellIndex;
    // exchange stores the new entry and returns the old one, so the old is compared with the new.
    // Giving a cell the entry that it already shows updates its index and view but draws nothing
    // again. The index is copied first because data is moved from here.
    if (std::exchange(Data, std::move(data)) != Data) {
        OnNewDataReceived();
    }
}

float BaseChatMessage::GetCellHeight(const ChatItemData& /*data*/) {
    return CellHeight();
}

void LiveChatMessage::OnNewDataReceived() {
    // Sets the record that the drawing code and the tick read, so the derived cells call this
    // before they draw from the entry.
    currRecord = Data;
    currPid = Data->Author;
}

void LiveChatMessage::Update() {
    const double now = Clock::Realtime();
    // Nothing ticks before a first entry is set. UpdateTimeStamp and Render set lastTick too, so
    // the next tick comes a full tickRate after the latest draw and not just after the latest
    // tick.
    if (now - lastTick > tickRate && currRecord) {
        lastTick = now;
        Tick();
    }
}

Task<> LiveChatMessage::BeginRenderProfilePic(Ref<GameObject> frame) {
    if (!frame || !currRecord) {
        co_return;
    }
    // The cell may be recycled for another author while the picture loads. If it asked for player
    // 7 and shows player 9 when the picture arrives, the picture of 7 is destroyed instead of
    // staying on the line of 9.
    const int64_t pid = currPid;
    DestroyAllChildren(*frame);
    const Ref<GameObject> picture = co_await UIUtils::LoadPlayerProfileIcon(currRecord->SentBy, frame);
    if (pid != currPid && picture) {
        picture->DestroyImmediate();
    }
}

// Messages and team news

std::string TextChatMessage::ShownText(const ChatItemData& data) const {
    return data.ItemText.empty() ? std::string() : StringUtils::PreparePossibleEmojiText(data.ItemText);
}

float TextChatMessage::GetCellHeight(const ChatItemData& data) {
    // Runs on the hidden sample, whose label each measurement overwrites. The text goes through
    // ShownText just as it does when drawn, so that the height fits what will be seen. A text 40
    // high in a cell with a baseHeight of 60 gives 100.
    TextLabel->SetText(ShownText(data));
    return TextLabel->PreferredSize().Y + Setting<float>("baseHeight");
}

void TextChatMessage::UpdateTimeStamp() {
    lastTick = Clock::Realtime();
    SafeSetText(SentOnLabel, StringUtils::FormatAgo(currRecord->SentOn));
}

void ChatMessageMine::OnNewDataReceived() {
    LiveChatMessage::OnNewDataReceived();
    WrapErrors(BeginRenderProfilePic(ProfilePicture.Get()));
    TextLabel->SetText(ShownText(*currRecord));
    SafeSetText(ScreenNameLabel, currRecord->SentBy ? currRecord->SentBy->ScreenNameWithoutSuffix() : std::string());
    UpdateTimeStamp();
}

void ChatMessageOther::OnNewDataReceived() {
    // A recycled cell may still show the badge of its last author. It goes before the new entry is
    // drawn, and UpdateTimeStamp decides it anew from the chat room.
    SafeSetActive(OnlineBadge, false);
    ChatMessageMine::OnNewDataReceived();
}

void ChatMessageOther::UpdateTimeStamp() {
    TextChatMessage::UpdateTimeStamp();
    SafeSetActive(OnlineBadge, currRecord->InChatRoom && currRecord->InChatRoom->IsPlayerOnline(currRecord->Author));
}

void ChatMessageTeamUpdate::OnNewDataReceived() {
    LiveChatMessage::OnNewDataReceived();
    TextLabel->SetText(ShownText(*currRecord));
    UpdateTimeStamp();
}

// Requests

void ChatMessageMyRequest::OnNewDataReceived() {
    LiveChatMessage::OnNewDataReceived();
    WrapErrors(BeginRenderProfilePic(ProfilePicture.Get()));
    SafeSetText(ScreenNameLabel, currRecord->SentBy ? currRecord->SentBy->ScreenNameWithoutSuffix() : std::string());
    if (const TeamMemberRequestPtr request = RequestOf(currRecord.get())) {
        SafeSetText(RequestTypeLabel, Loc::alize(request->Type + "_title"));
        if (currRecord->ChatItemType != ChatItemType::MyRequest) {
            SafeSetText(RequestDescLabel, Loc::alize(request->Type + "_body"));
        }
    }
    Render();
}

void ChatMessageMyRequest::Render() {
    lastTick = Clock::Realtime();
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    if (!request) {
        return;
    }
    // What my request needs follows the answers and the team as they grow.
    if (currRecord->ChatItemType == ChatItemType::MyRequest) {
        // Without a team the possible helpers count as 0, so a request for 5 answers gets the text
        // for too few.
        const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
        SafeSetText(RequestDescLabel,
                    TeamChatEntries::NeedsText(*request, team ? TeamChatEntries::PossibleHelpers(*team, *request) : 0));
    }
    SafeSetText(ProgressLabel, TeamChatEntries::ProgressText(*request));
    if (FillBar) {
        FillBar->SetValue(TeamChatEntries::ProgressFill(*request));
    }
}

void ChatMessageOtherRequest::OnNewDataReceived() {
    SafeSetText(SendingText, Loc::alize("guild_sending"));
    ChatMessageMyRequest::OnNewDataReceived();
}

void ChatMessageOtherRequest::Render() {
    ChatMessageMyRequest::Render();
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    if (!request || !ServiceLocator::Teams) {
        return;
    }
    // A cell that is drawn while its answer is still being sent gets its waiting state from the
    // team service, and not from what the cell remembers of the tap.
    if (ServiceLocator::Teams->IsBeingClicked(*request)) {
        SafeSetActive(HelpButton, false);
        SafeSetActive(HelpInvalidButton, false);
        SafeSetActive(SendingState, true);
        return;
    }
    const bool canHelp = ServiceLocator::Teams->CanClickRequest(*request);
    SafeSetActive(HelpButton, canHelp);
    SafeSetActive(HelpInvalidButton, !canHelp);
}

void ChatMessageOtherRequest::OnHelpClicked() {
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    // A second tap, or one on a request that can no longer be answered, sends nothing.
    if (!request || !ServiceLocator::Teams || ServiceLocator::Teams->IsBeingClicked(*request) ||
        !ServiceLocator::Teams->CanClickRequest(*request)) {
        return;
    }
    Log.Info("Beginning help for request {}", request->UniqueId);
    // Switched before the command is sent, so that no button is left for a second tap while the
    // answer is awaited.
    SafeSetActive(HelpButton, false);
    SafeSetActive(HelpInvalidButton, false);
    SafeSetActive(SendingState, true);
    if (SendingText) {
        SendingText->TriggerAnimIfRelevant();
    }
    WrapErrors(BeginHelpClick());
}

void ChatMessageOtherRequest::OnHelpInvalidClicked() {
    Log.Info("Help invalid clicked!");
}

Task<> ChatMessageOtherRequest::BeginHelpClick() {
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    // A copy of the id, as the cell may be showing another entry when the answer comes.
    const std::string startId = request->UniqueId;
    // However the answer ends, the waiting state goes; the next render picks the buttons again.
    ScopeGuard endSending([this] { SafeSetActive(SendingState, false); });
    Stats::Count(StatsAction::request_click, {{StatsProp::request_type, request->Type}});
    const game::PlayerCommandResult result = co_await ServiceLocator::Teams->ClickRequest(request, {});
    endSending.Release();
    if (!result.successful()) {
        SafeSetActive(HelpInvalidButton, true);
        co_return;
    }
    Render();
    const auto& granted = result.generic_grants_command_result().grants();
    const std::vector<game::Grant> grants(granted.begin(), granted.end());
    // Ids are compared and not pointers, since a refresh of the team can leave two copies of one
    // request. False keeps the coin tick from playing on a cell that has moved on to another
    // request.
    const bool stillShowsRequest = currRecord && currRecord->Request && currRecord->Request->UniqueId == startId;
    switch (TeamChatEntries::HelpFeedbackFor(grants, stillShowsRequest)) {
    case TeamChatEntries::HelpFeedback::None:
        break;
    case TeamChatEntries::HelpFeedback::CoinTick:
        ServiceLocator::Sound->PlayClip("CashRegister");
        ServiceLocator::Haptics->PlayExpression(HapticsExpression::ImpactLight);
        break;
    case TeamChatEntries::HelpFeedback::FlyIcon:
        ServiceLocator::Sound->PlayClip("CashRegister");
        // FlyIcon is chosen only for a list that is not empty, so front() has a grant to take the
        // icon from.
        if (HelpButtonDooberSpawn && DooberTargetDummy) {
            co_await Doober::Spawn(HelpButtonDooberSpawn.Get(), *DooberTargetDummy, grants.front().grant_subject_id());
        }
        break;
    }
}

// My full request

void ChatMessageClicker::OnNewDataReceived() {
    LiveChatMessage::OnNewDataReceived();
    WrapErrors(BeginRenderProfilePic(ProfilePicture.Get()));
    SafeSetText(ScreenNameLabel, currRecord->SentBy ? currRecord->SentBy->ScreenNameWithoutSuffix() : std::string());
    SafeSetText(ClaimingText, Loc::alize("guild_claiming"));
    SafeSetText(ClaimedText, Loc::alize("guild_claimed"));
    if (const TeamMemberRequestPtr request = RequestOf(currRecord.get())) {
        SafeSetText(RequestTypeLabel, Loc::alize(request->Type + "_claimed_title"));
        SafeSetText(RequestDescLabel, Loc::alize(request->Type + "_claimed_body"));
        const TeamChatEntries::RewardLine reward = TeamChatEntries::ReceiverRewardLine(*request);
        SafeSetText(QuantityLabel, reward.Text);
        SafeSetActive(Icon, reward.ShowsIcon);
        if (reward.IconEtid != 0 && Icon) {
            UIManager::SetIcon(*Icon, reward.IconEtid);
        }
    }
    Render();
}

void ChatMessageClicker::Render() {
    lastTick = Clock::Realtime();
    // All three states go off first, so at most one is on afterwards, whatever a recycled cell
    // showed before; without a request all stay off. A claim under way is asked about before a
    // recorded one and wins over it.
    SafeSetActive(ClaimButton, false);
    SafeSetActive(AlreadyClaimedState, false);
    SafeSetActive(ClaimingState, false);
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    if (!request) {
        return;
    }
    if (IsAnyClaimUnderWay(*request)) {
        SafeSetActive(ClaimingState, true);
    } else if (IsClaimRecorded(*request)) {
        SafeSetActive(AlreadyClaimedState, true);
    } else {
        SafeSetActive(ClaimButton, true);
    }
}

void ChatMessageClicker::OnClaimClicked() {
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    if (!request || !ServiceLocator::Teams) {
        return;
    }
    // A second tap while the first claim runs, or after it, collects nothing more.
    if (IsAnyClaimUnderWay(*request) || IsClaimRecorded(*request)) {
        return;
    }
    SafeSetActive(ClaimButton, false);
    SafeSetActive(AlreadyClaimedState, false);
    SafeSetActive(ClaimingState, true);
    if (ClaimingText) {
        ClaimingText->TriggerAnimIfRelevant();
    }
    WrapErrors(BeginClaimClick());
}

Task<> ChatMessageClicker::BeginClaimClick() {
    const TeamMemberRequestPtr request = RequestOf(currRecord.get());
    const std::string startId = request->UniqueId;
    // The reward is celebrated where it was claimed: an answer that comes once the player has gone into a game, or
    // has opened something over the chat, opens nothing over it. The cell's claimed state and its reward line tell
    // what was collected when the player comes back.
    const UIManager::Shown asking = ServiceLocator::UI->WhatShows();
    ScopeGuard endClaiming([this] { SafeSetActive(ClaimingState, false); });
    const game::PlayerCommandResult result =
        co_await ServiceLocator::Teams->ClaimRequest(request, TeamChatEntries::ClickerToClaim(*request), {});
    endClaiming.Release();
    if (!result.successful()) {
        co_return;
    }
    // The cell may have been given another entry during the wait. The claimed state would then be
    // drawn on the wrong entry, so the rest is left out, the celebration included.
    if (!currRecord || !currRecord->Request || currRecord->Request->UniqueId != startId) {
        co_return;
    }
    SafeSetActive(AlreadyClaimedState, true);
    if (ClaimedText) {
        ClaimedText->TriggerAnimIfRelevant();
    }
    const auto& granted = result.generic_grants_command_result().grants();
    if (!granted.empty() && ServiceLocator::UI->StillShows(asking)) {
        ServiceLocator::Sound->PlayClip("CashRegister");
        co_await IAPCelebrationDialog::Display({granted.begin(), granted.end()}, /*isSystemDialog=*/true);
    }
}

} // namespace glimmer
