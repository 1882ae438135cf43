#pragma once

#include "services/chat/ChatRoom.h"
#include "services/social/PlayerProfile.h"
#include "services/social/teams/TeamRecords.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace glimmer {

class TeamChatView;

/// What an entry of the team chat is, which chooses the cell that draws it.
enum class ChatItemType : int32_t {
    MyMessage = 0,
    OtherMessage = 1,
    MyRequest = 2,
    OtherRequest = 3,
    TeamUpdate = 4,
    SystemMessage = 5,
    /// My own request has all its answers, and its reward waits to be collected.
    ClickerMessage = 6,
    /// Its author could not be found: it shows nothing.
    EmptyItem = 7,
};

/// One entry of the chat's list, shared by the chat view, the list and the cell that shows it.
struct ChatItemData {
    explicit ChatItemData(Ref<TeamChatView> containingView) : ContainingView(std::move(containingView)) {}

    /// Its place in the list; set when it is put there.
    int32_t CellIndex = 0;
    /// The message's author or the request's poster; me for a claim entry; 0 for team news.
    int64_t Author = 0;
    /// Unix seconds: when the message was sent or the request posted. 0 for a claim entry.
    int64_t SentOn = 0;
    glimmer::ChatItemType ChatItemType = glimmer::ChatItemType::MyMessage;
    ChatRoomPtr InChatRoom;
    // Of messages and team news only.
    std::string UniqueId;
    std::string ItemText;
    PlayerProfilePtr SentBy;
    /// Of requests and claim entries only. The team's own record, so that its answers show as they arrive.
    TeamMemberRequestPtr Request;
    Ref<TeamChatView> ContainingView;
};

using ChatItem = std::shared_ptr<ChatItemData>;

/// The rules of the chat's entries that need no screen.
namespace TeamChatEntries {

/// Whether the reward of my full request is recorded as collected: `recent_requests_claimed` holds its id joined to
/// mine.
bool IsClaimRecorded(const game::Player& record, const TeamMemberRequest& request);

/// A message of the room's history as an entry: my or a team-mate's message, or team news without an author. Other
/// kinds of message give none.
ChatItem FromHistory(const ChatMessage& message, const ChatRoomPtr& room, int64_t myId, const Ref<TeamChatView>& view);

/// What the chat shows at most once: a line by its own id; a request, and the claim of my full request, each by the
/// request's id. Empty for an entry that has none, which is never taken for another.
std::string ShownKey(const ChatItemData& entry);
std::string RequestKey(const TeamMemberRequest& request);

/// The open swap requests of the roster, and a claim entry for each of my full requests whose reward I have not
/// collected. Every open request, of whatever type, and every claim entry goes into `shown` under its key, so that
/// what the team tells of them later is passed over.
std::vector<ChatItem> FromRoster(const Team& team, const game::Player& record, double now, const ChatRoomPtr& room,
                                 const Ref<TeamChatView>& view, std::set<std::string, std::less<>>& shown);

/// The team's own copy of a request that an entry shows, which the answers since the entry was made went into; none
/// when the team has no such request. Each refresh of the team brings new copies.
TeamMemberRequestPtr CurrentCopy(const Team& team, const TeamMemberRequest& shown);

/// By the time each was sent; claim entries, at time 0, come first.
void SortByTime(std::vector<ChatItem>& entries);

/// The team-mate whose answer a claim collects: the first who is not claimed yet, or 0 when all are.
int64_t ClickerToClaim(const TeamMemberRequest& request);

/// "2/5": the answers so far, and how many the request takes.
std::string ProgressText(const TeamMemberRequest& request);
float ProgressFill(const TeamMemberRequest& request);
/// Who has answered the request, and the team-mates of its poster who may still answer it.
int PossibleHelpers(const Team& team, const TeamMemberRequest& request);
/// What my own request needs before its reward can be collected: as many answers as `ClickersMax`, which cannot come
/// while fewer helpers than that are possible, until more join.
std::string NeedsText(const TeamMemberRequest& request, int possibleHelpers);

/// The reward line of a claim entry: what my request earns me.
struct RewardLine {
    std::string Text;
    /// The resource whose icon goes beside it; 0 for none.
    int IconEtid = 0;
    bool ShowsIcon = true;
};
RewardLine ReceiverRewardLine(const TeamMemberRequest& request);

/// What a successful answer plays: nothing, the light tick of a few coins, or the sound and an icon that flies.
enum class HelpFeedback { None, CoinTick, FlyIcon };
HelpFeedback HelpFeedbackFor(const std::vector<game::Grant>& grants, bool cellStillShowsRequest);

} // namespace TeamChatEntries

} // namespace glimmer
