/*
 * Turns the chat history and the team's roster into the entries that the chat lists, and works out
 * the texts, fractions and choices that the request cells draw. FromHistory makes at most one
 * entry from a message, while FromRoster walks the requests of each member and notes their keys in
 * the caller's set. SortByTime then orders a list of entries. The functions keep no state of their
 * own, so a cell can ask them again at each draw and gets an answer that fits the request as it is
 * then.
 */
#include "ui/teamchat/ChatItemData.h"

#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "game/teams/GameTeamManager.h"
#include "ui/teamchat/TeamChatView.h"

#include <algorithm>

namespace glimmer::TeamChatEntries {
namespace {

ChatItem NewEntry(const Ref<TeamChatView>& view, glimmer::ChatItemType type, const ChatRoomPtr& room) {
    auto entry = std::make_shared<ChatItemData>(view);
    entry->ChatItemType = type;
    entry->InChatRoom = room;
    return entry;
}

bool IsOpen(const TeamMemberRequest& request, double now) {
    // At exactly ExpiresOn the request is already closed. It also closes when it is full: with a
    // ClickersMax of 5, four answers leave it open and the fifth ends it.
    return now < static_cast<double>(request.ExpiresOn) &&
           static_cast<int64_t>(request.Clickers.size()) < request.ClickersMax;
}

bool WaitsForMyClaim(const TeamMemberRequest& request, const game::Player& record) {
    // Expiry is not asked here: a full request of mine goes on waiting for its claim after its
    // time has run out.
    return request.PlayerId == record.id() && static_cast<int64_t>(request.Clickers.size()) >= request.ClickersMax &&
           !IsClaimRecorded(record, request);
}

} // namespace

std::string RequestKey(const TeamMemberRequest& request) {
    return "request:" + request.UniqueId;
}

std::string ShownKey(const ChatItemData& entry) {
    // The prefixes keep a request and its claim apart. Request "a1" is "request:a1" while it
    // collects answers and "claim:a1" once it is full, so having shown the first does not suppress
    // the second.
    if (entry.Request) {
        return entry.ChatItemType == glimmer::ChatItemType::ClickerMessage ? "claim:" + entry.Request->UniqueId
                                                                           : RequestKey(*entry.Request);
    }
    return entry.UniqueId.empty() ? std::string() : "line:" + entry.UniqueId;
}

bool IsClaimRecorded(const game::Player& record, const TeamMemberRequest& request) {
    return GameTeamManager::IsRewardCollected(record, request);
}

TeamMemberRequestPtr CurrentCopy(const Team& team, const TeamMemberRequest& shown) {
    const TeamMemberPtr poster = team.GetMember(shown.PlayerId);
    return poster ? poster->GetTeamMemberRequest(shown.UniqueId) : nullptr;
}

ChatItem FromHistory(const ChatMessage& message, const ChatRoomPtr& room, int64_t myId, const Ref<TeamChatView>& view) {
    switch (message.MessageType) {
    case ChatMessageType::UserMessage:
    case ChatMessageType::UserLocalizedTypedMessage: {
        ChatItem entry = NewEntry(
            view, message.SentBy == myId ? glimmer::ChatItemType::MyMessage : glimmer::ChatItemType::OtherMessage,
            room);
        entry->Author = message.SentBy;
        entry->SentOn = message.SentOn;
        entry->UniqueId = message.UniqueId;
        entry->ItemText = message.Text;
        return entry;
    }
    case ChatMessageType::TeamUpdate: {
        ChatItem entry = NewEntry(view, glimmer::ChatItemType::TeamUpdate, room);
        entry->SentOn = message.SentOn;
        entry->UniqueId = message.UniqueId;
        entry->ItemText = message.Text;
        return entry;
    }
    default:
        return nullptr;
    }
}

std::vector<ChatItem> FromRoster(const Team& team, const game::Player& record, double now, const ChatRoomPtr& room,
                                 const Ref<TeamChatView>& view, std::set<std::string, std::less<>>& shown) {
    const int64_t myId = record.id();
    std::vector<ChatItem> entries;
    for (const TeamMemberPtr& member : team.Roster) {
        if (!member) {
            continue;
        }
        for (const TeamMemberRequestPtr& request : member->OutstandingRequests) {
            if (!request) {
                continue;
            }
            if (IsOpen(*request, now)) {
                shown.insert(RequestKey(*request));
                if (request->Type != TeamMemberRequest::RequestTypeSwap) {
                    continue;
                }
                ChatItem entry = NewEntry(view,
                                          member->PlayerId == myId ? glimmer::ChatItemType::MyRequest
                                                                   : glimmer::ChatItemType::OtherRequest,
                                          room);
                entry->Author = member->PlayerId;
                entry->Request = request;
                entry->SentOn = request->PostedOn;
                entries.push_back(std::move(entry));
            }
            // An open swap request reaches this test as well, but open means fewer answers than
            // ClickersMax and a claim needs them all, so one request never yields both entries.
            if (WaitsForMyClaim(*request, record)) {
                ChatItem claim = NewEntry(view, glimmer::ChatItemType::ClickerMessage, room);
                claim->Request = request;
                claim->Author = request->PlayerId;
                shown.insert(ShownKey(*claim));
                entries.push_back(std::move(claim));
            }
        }
    }
    return entries;
}

void SortByTime(std::vector<ChatItem>& entries) {
    // Stable, so that entries of the same second keep the order in which they were read.
    std::ranges::stable_sort(entries, &TeamChatView::CompareChatItemsByTimestamp);
}

int64_t ClickerToClaim(const TeamMemberRequest& request) {
    // Goes by the order of the Clickers container: with answers from 11, 12 and 13, of which only
    // 11 is claimed, the result is 12.
    for (const auto& [playerId, clicker] : request.Clickers) {
        if (!clicker.Claimed) {
            return playerId;
        }
    }
    return 0;
}

std::string ProgressText(const TeamMemberRequest& request) {
    return FormatGrouped(std::ssize(request.Clickers)) + "/" + FormatGrouped(request.ClickersMax);
}

int PossibleHelpers(const Team& team, const TeamMemberRequest& request) {
    // Everyone who has answered counts, even after leaving the team, and the loop adds only
    // members who are neither the poster nor among the answers. A roster of 10 with the poster in
    // it, and two answers of which one came from a member who has left, gives 2 + 8 = 10.
    int helpers = static_cast<int>(request.Clickers.size());
    for (const TeamMemberPtr& member : team.Roster) {
        if (member->PlayerId != request.PlayerId && !request.Clickers.contains(member->PlayerId)) {
            ++helpers;
        }
    }
    return helpers;
}

std::string NeedsText(const TeamMemberRequest& request, int possibleHelpers) {
    const int needed = request.ClickersMax;
    const bool canBeFilled = possibleHelpers >= needed;
    return Loc::Count(canBeFilled ? "SwapRequest_needs" : "SwapRequest_too_few", needed,
                      {{"count", FormatGrouped(needed)}});
}

float ProgressFill(const TeamMemberRequest& request) {
    // Keeps the division below from a zero or negative divisor. Two answers of five fill 0.4 of
    // the bar.
    if (request.ClickersMax <= 0) {
        return 0;
    }
    return static_cast<float>(static_cast<double>(request.Clickers.size()) / request.ClickersMax);
}

RewardLine ReceiverRewardLine(const TeamMemberRequest& request) {
    const std::vector<game::Grant>& grants = request.ReceiverGrants;
    if (grants.empty()) {
        return {.ShowsIcon = false};
    }
    // Only a single resource grant can be put as an amount beside its own icon. Several grants, or
    // one of another type, fall through to the general gift text, which names no icon.
    if (grants.size() == 1 && grants.front().grant_type() == game::ResourceGrant) {
        return {.Text = Loc::alize("reward_amount", {{"amount", FormatGrouped(grants.front().grant_amount())}}),
                .IconEtid = grants.front().grant_subject_id()};
    }
    return {.Text = Loc::alize("guild_generic_gift")};
}

HelpFeedback HelpFeedbackFor(const std::vector<game::Grant>& grants, bool cellStillShowsRequest) {
    if (grants.empty()) {
        return HelpFeedback::None;
    }
    // A lone coin grant never sends an icon flying. Five coins give the tick while the cell still
    // shows the request that was answered, and nothing once it has moved on to another. Several
    // grants together, or a single one of another kind, reach FlyIcon below.
    if (grants.size() == 1 && grants.front().grant_subject_id() == KnownETs::Coins &&
        grants.front().grant_type() == game::ResourceGrant) {
        return grants.front().grant_amount() <= 10 && cellStillShowsRequest ? HelpFeedback::CoinTick
                                                                            : HelpFeedback::None;
    }
    return HelpFeedback::FlyIcon;
}

} // namespace glimmer::TeamChatEntries
