/*
 * Checks the team chat in two layers. The first tests call the TeamChatEntries functions directly:
 * they turn messages and roster requests into entries, sort them, and work out progress, claims,
 * reward lines and feedback. The later ones lay out a real ChatListView, fill it with entries and
 * check scrolling, cell heights and text. Requests are open from 100 to 1000 and the roster is
 * read at 500 unless a test says otherwise; the clock of those rules is a plain argument, so no
 * time has to pass.
 */
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "engine/ui/RecyclingList.h"
#include "support/game/Grants.h"
#include "support/game/UITest.h"
#include "support/game/Widgets.h"
#include "ui/teamchat/ChatListView.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Type = ChatItemType;

// A team-mate's id; it only has to differ from the player's own, which is 4711.
constexpr int64_t Mate = 77;

ChatMessage Message(ChatMessageType type, int64_t sentBy, int64_t sentOn, std::string text = "hi") {
    ChatMessage message;
    message.MessageType = type;
    message.SentBy = sentBy;
    message.SentOn = sentOn;
    // The id comes from the time alone, so two messages in one test need different times.
    message.UniqueId = fmt::format("m{}", sentOn);
    message.Text = std::move(text);
    return message;
}

/// A request of `poster`, posted at 100 and open until 1000, with answers from the given team-mates.
TeamMemberRequestPtr Request(std::string id, int64_t poster, int clickersMax, std::vector<int64_t> clickers = {},
                             std::string type = TeamMemberRequest::RequestTypeSwap) {
    auto request = std::make_shared<TeamMemberRequest>();
    request->UniqueId = std::move(id);
    request->PlayerId = poster;
    request->PostedOn = 100;
    request->ExpiresOn = 1000;
    request->ClickersMax = clickersMax;
    request->Type = std::move(type);
    for (const int64_t clicker : clickers) {
        // Answers are keyed by player, so the same id given twice counts as one answer towards
        // ClickersMax.
        request->Clickers[clicker] = {.PlayerId = clicker, .ClickedOn = 200};
    }
    return request;
}

Team TeamWith(std::vector<std::pair<int64_t, std::vector<TeamMemberRequestPtr>>> members) {
    Team team;
    for (auto& [playerId, requests] : members) {
        auto member = std::make_shared<TeamMember>();
        member->PlayerId = playerId;
        member->OutstandingRequests = std::move(requests);
        team.Roster.push_back(std::move(member));
    }
    return team;
}

/// Each entry as its kind, with the request's id where it has one.
std::vector<std::string> Describe(const std::vector<ChatItem>& entries) {
    // The kind is written as its enum number: "2:mine" is the player's own request, "3:open" a
    // team-mate's, and "6:full" a full one waiting for its claim.
    std::vector<std::string> described;
    for (const ChatItem& entry : entries) {
        described.push_back(fmt::format("{}{}", static_cast<int>(entry->ChatItemType),
                                        entry->Request ? ":" + entry->Request->UniqueId : ""));
    }
    return described;
}

class TeamChatRules : public UITest {
protected:
    // Each call also records keys in _shown, such as "request:open" or "claim:full". The set is
    // sorted, so tests list the keys alphabetically whatever the roster's order.
    std::vector<ChatItem> Roster(const Team& team, double now = 500) {
        return TeamChatEntries::FromRoster(team, Record(), now, nullptr, nullptr, _shown);
    }

    std::set<std::string, std::less<>> _shown;
};

TEST_F(TeamChatRules, TheHistoryGivesMessagesAndNewsButNoDataUpdates) {
    std::vector<std::string> kinds;
    for (const ChatMessage& message :
         {Message(ChatMessageType::UserMessage, PlayerId, 1), Message(ChatMessageType::UserMessage, Mate, 2),
          Message(ChatMessageType::TeamUpdate, Mate, 3), Message(ChatMessageType::DataUpdate, Mate, 4),
          Message(ChatMessageType::UserLocalizedTypedMessage, Mate, 5)}) {
        // An empty entry means that the message is not for the chat; here the data update sent at
        // 4 drops out.
        if (const ChatItem entry = TeamChatEntries::FromHistory(message, nullptr, PlayerId, nullptr)) {
            kinds.push_back(
                fmt::format("{}@{}by{}", static_cast<int>(entry->ChatItemType), entry->SentOn, entry->Author));
        }
    }
    // Team news has no author, whoever the service says sent it.
    EXPECT_THAT(kinds, ElementsAre("0@1by4711", "1@2by77", "4@3by0", "1@5by77"));
}

TEST_F(TeamChatRules, OnlyOpenSwapRequestsShowAndEveryOpenOneIsRecorded) {
    const Team team = TeamWith({{Mate,
                                 {Request("open", Mate, 5, {1, 2}), Request("full", Mate, 2, {1, 2}),
                                  Request("gift", Mate, 5, {}, "GiftRequest")}},
                                {PlayerId, {Request("mine", PlayerId, 5, {Mate})}}});
    // "full" has 2 answers of 2 and is no longer open, while "gift" is open but of another type.
    // At 500 neither shows, and "mine" is the player's own, so it gets a different kind from
    // "open".
    EXPECT_THAT(Describe(Roster(team)), ElementsAre("3:open", "2:mine"));
    // The other type is not shown, but its live news is to be ignored all the same.
    EXPECT_THAT(_shown, ElementsAre("request:gift", "request:mine", "request:open"));

    _shown.clear();
    // The expiry time itself is already too late: a request that expires on 1000 is open only
    // while now is below 1000.
    EXPECT_THAT(Describe(Roster(team, /*now=*/1000)), IsEmpty()) << "expired at 1000";
}

TEST_F(TeamChatRules, MyFullRequestWaitsForItsClaimUntilTheClaimIsRecorded) {
    const Team team = TeamWith({{PlayerId, {Request("full", PlayerId, 2, {Mate, 78})}}});
    std::vector<ChatItem> entries = Roster(team, /*now=*/5000);
    EXPECT_THAT(Describe(entries), ElementsAre("6:full")) << "even after it expired";
    EXPECT_THAT(_shown, ElementsAre("claim:full")) << "a second answer adds no second claim";
    EXPECT_EQ(entries.front()->Author, PlayerId);
    // Time 0 puts the claim ahead of every dated entry once the entries are sorted by time.
    EXPECT_EQ(entries.front()->SentOn, 0);

    // A claim recorded under a team-mate's id is another request's; mine is the request joined to my own id.
    Record().add_recent_requests_claimed("full-77");
    EXPECT_THAT(Describe(Roster(team, 5000)), ElementsAre("6:full"));
    Record().add_recent_requests_claimed("full-4711");
    EXPECT_THAT(Describe(Roster(team, 5000)), IsEmpty());
}

// Each author is the time plus the entry's place in the order of adding, which marks it: the times
// 30, 10, 0, 20, 10 give 31, 12, 3, 24, 15. After sorting, 12 must still come before 15, since
// entries of equal time keep their order.
TEST_F(TeamChatRules, ClaimEntriesComeFirstAndTheRestByTime) {
    std::vector<ChatItem> entries;
    for (const int64_t sentOn : {30, 10, 0, 20, 10}) {
        entries.push_back(std::make_shared<ChatItemData>(nullptr));
        entries.back()->SentOn = sentOn;
        entries.back()->Author = sentOn + entries.size();
    }
    TeamChatEntries::SortByTime(entries);
    std::vector<int64_t> authors;
    for (const ChatItem& entry : entries) {
        authors.push_back(entry->Author);
    }
    EXPECT_THAT(authors, ElementsAre(3, 12, 15, 24, 31));
}

TEST_F(TeamChatRules, ProgressAndTheAnswerToClaim) {
    const TeamMemberRequestPtr request = Request("r", PlayerId, 5, {Mate, 78});
    EXPECT_EQ(TeamChatEntries::ProgressText(*request), "2/5");
    EXPECT_FLOAT_EQ(TeamChatEntries::ProgressFill(*request), 0.4f);

    EXPECT_EQ(TeamChatEntries::ClickerToClaim(*request), Mate);
    // A claimed answer is passed over, so the next one comes up. Once none is left the result is
    // 0, which therefore cannot stand for a player.
    request->Clickers[Mate].Claimed = true;
    EXPECT_EQ(TeamChatEntries::ClickerToClaim(*request), 78);
    request->Clickers[78].Claimed = true;
    EXPECT_EQ(TeamChatEntries::ClickerToClaim(*request), 0);
}

TEST_F(TeamChatRules, TheRewardLineOfAClaim) {
    const game::Grant coins = MakeGrant(game::ResourceGrant, KnownETs::Coins, 1200);
    const game::Grant swaps = MakeGrant(game::ResourceGrant, KnownETs::ResourceSwap, 3);
    const TeamMemberRequestPtr request = Request("r", PlayerId, 2);

    // A single grant shows its own amount and icon.
    request->ReceiverGrants = {coins};
    TeamChatEntries::RewardLine line = TeamChatEntries::ReceiverRewardLine(*request);
    EXPECT_EQ(line.Text, "×1,200");
    EXPECT_EQ(line.IconEtid, KnownETs::Coins);
    EXPECT_TRUE(line.ShowsIcon);

    request->ReceiverGrants = {coins, swaps};
    line = TeamChatEntries::ReceiverRewardLine(*request);
    EXPECT_EQ(line.Text, "A team gift");
    // Several grants share one general text and name no icon. An id of 0 with ShowsIcon still true
    // means that the picture is left as it is, not hidden; only a request without grants hides it.
    EXPECT_EQ(line.IconEtid, 0);
    EXPECT_TRUE(line.ShowsIcon) << "keeps the icon it has";

    request->ReceiverGrants = {};
    line = TeamChatEntries::ReceiverRewardLine(*request);
    EXPECT_EQ(line.Text, "");
    EXPECT_FALSE(line.ShowsIcon);
}

TEST_F(TeamChatRules, WhatASuccessfulAnswerPlays) {
    using Feedback = TeamChatEntries::HelpFeedback;
    const auto coins = [](int amount) { return MakeGrant(game::ResourceGrant, KnownETs::Coins, amount); };
    const game::Grant swaps = MakeGrant(game::ResourceGrant, KnownETs::ResourceSwap, 3);
    // Coins tick for a grant of 10 while the entry is still shown, but not for 11 or once the
    // entry is gone. Swaps fly their icon in either case, even beside coins.
    const struct {
        std::vector<game::Grant> Grants;
        bool StillShown;
        Feedback Expected;
    } cases[] = {
        {{}, true, Feedback::None},           {{coins(10)}, true, Feedback::CoinTick},
        {{coins(10)}, false, Feedback::None}, {{coins(11)}, true, Feedback::None},
        {{swaps}, true, Feedback::FlyIcon},   {{coins(5), swaps}, false, Feedback::FlyIcon},
    };
    for (const auto& [grants, stillShown, expected] : cases) {
        EXPECT_EQ(TeamChatEntries::HelpFeedbackFor(grants, stillShown), expected)
            << grants.size() << " grants, still shown " << stillShown;
    }
}

// The list on screen

class ChatList : public UITest {
protected:
    // The fixed size matters to the scrolling tests: a line of news is over 100 tall, so 30 of
    // them far exceed the 900 of the view. Init has to run before the list is filled.
    ChatListView& ShowList() {
        const GameObject& root =
            ShowLayout(fmt::format("import \"file:{}/assets/UI/TeamChat\"\nChatListView {{ width: 1000; height: 900 }}",
                                   Paths::ProjectFolder().string()));
        ChatListView& list = *root.GetComponent<ChatListView>();
        list.Init();
        return list;
    }

    /// Team news, whose cells need no profile.
    static ChatItem News(int64_t sentOn, int64_t author = 0) {
        // The author is 0 as in real news, but tests may set one, because the list decides by the
        // author whether to follow a new entry.
        auto entry = std::make_shared<ChatItemData>(nullptr);
        entry->ChatItemType = Type::TeamUpdate;
        entry->SentOn = sentOn;
        entry->Author = author;
        entry->ItemText = fmt::format("Line {} of the team's news, long enough to take a line of its own", sentOn);
        return entry;
    }

    static void Fill(ChatListView& list, int count) {
        std::vector<ChatItem> entries;
        for (int index = 0; index < count; ++index) {
            // Times equal indices, 0 to count - 1, so entries appended later use higher numbers.
            entries.push_back(News(index));
        }
        list.Populate(entries);
        RunFrames();
    }
};

TEST_F(ChatList, AReaderWhoScrolledUpKeepsTheirPlaceWhenATeamMateWrites) {
    ChatListView& list = ShowList();
    Fill(list, 30);
    RecyclingList& scroller = list.Scroller();
    scroller.SetNormalizedPosition(0.5f);
    // The absolute position is kept for comparison. The normalized one would change by itself as
    // the new entry makes the content longer.
    const float reading = scroller.ScrollPosition();

    list.Append(News(31, Mate), true);
    RunFor(1s);
    EXPECT_FLOAT_EQ(scroller.ScrollPosition(), reading);
    // Indices start at 0, so the entry added to 30 others gets 30.
    EXPECT_EQ(list.Entries().back()->CellIndex, 30);
}

TEST_F(ChatList, TheListFollowsMyOwnEntriesAndAReaderAtTheEnd) {
    ChatListView& list = ShowList();
    Fill(list, 30);
    RecyclingList& scroller = list.Scroller();

    // Well above the end, where a team-mate's entry would not move the list, so the scroll can
    // only come from the entry being the player's own.
    scroller.SetNormalizedPosition(0.2f);
    list.Append(News(31, PlayerId), true);
    RunFor(1s);
    EXPECT_GE(scroller.NormalizedPosition(), 0.9f) << "my own entry";

    scroller.SetNormalizedPosition(1.0f);
    list.Append(News(32, Mate), true);
    RunFor(1s);
    EXPECT_GE(scroller.NormalizedPosition(), 0.9f) << "a reader at the end";
    // Thirty entries and two appended ones make 31 the last index. A cell view exists there only
    // if the list has really scrolled to it.
    EXPECT_TRUE(scroller.GetCellViewAtDataIndex(31)) << "the new entry is in sight";
}

TEST_F(ChatList, EmptyAndUnknownEntries) {
    ChatListView& list = ShowList();
    // With nothing to scroll to, the call must simply pass, and an index outside the list must
    // measure 0.
    list.ScrollToBottom(true, 1.0f);
    RunFor(1s);
    EXPECT_EQ(list.GetCellViewSize(-1), 0);
    EXPECT_TRUE(IsShowing("emptyState"));

    auto odd = News(1);
    // No kind has this number. Such an entry keeps its place in the list but takes no height, just
    // like an EmptyItem, so the news after it still has index 2.
    odd->ChatItemType = static_cast<Type>(42);
    auto empty = News(2);
    empty->ChatItemType = Type::EmptyItem;
    list.Populate({odd, empty, News(3)});
    RunFrames();
    EXPECT_EQ(list.GetCellViewSize(0), 0);
    EXPECT_EQ(list.GetCellViewSize(1), 0);
    EXPECT_GT(list.GetCellViewSize(2), 100);
    EXPECT_FALSE(IsShowing("emptyState"));
}

TEST_F(ChatList, AMessageCellGrowsWithItsText) {
    ChatListView& list = ShowList();
    auto shortOne = News(1);
    shortOne->ItemText = "Hi!";
    auto longOne = News(2);
    // One unbroken word, so the cell grows only if the text also wraps inside a word.
    longOne->ItemText = std::string(750, 'w');
    list.Populate({shortOne, longOne});
    EXPECT_GT(list.GetCellViewSize(1), list.GetCellViewSize(0) + 300);
}

// A refill, as a new name brings, hands the list new copies of its entries: each is as tall as its text, whether it
// kept its text or got another.
TEST_F(ChatList, ARefillSizesEachEntryByItsTextAsItIsNow) {
    ChatListView& list = ShowList();
    Fill(list, 5);
    std::vector<float> before;
    std::vector<ChatItem> copies;
    for (int index = 0; index < 5; ++index) {
        before.push_back(list.GetCellViewSize(index));
        // Real copies, not shared pointers to the same data: editing the list's own entries would
        // change the old text along with the new, and the refill would have no difference to find.
        copies.push_back(std::make_shared<ChatItemData>(*list.Entries()[index]));
    }
    // Entry 2 gets longer text and entry 3 another kind, while 0 and 4 stay as they were and must
    // keep exactly their old heights.
    copies[2]->ItemText = std::string(600, 'w');
    copies[3]->ChatItemType = Type::EmptyItem;
    list.Refill(copies);
    RunFrames();
    EXPECT_EQ(list.GetCellViewSize(0), before[0]);
    EXPECT_EQ(list.GetCellViewSize(4), before[4]);
    EXPECT_GT(list.GetCellViewSize(2), before[2] + 200) << "its new text is measured";
    EXPECT_EQ(list.GetCellViewSize(3), 0) << "another kind of entry is measured as that kind";
}

TEST_F(ChatList, NamesAndMessagesShowAsTypedNeverAsMarkup) {
    UseOfflineSocial();
    ChatListView& list = ShowList();
    auto message = std::make_shared<ChatItemData>(nullptr);
    message->ChatItemType = Type::OtherMessage;
    message->Author = Mate;
    // Both the text and the name below carry tags. If either were read as markup, its tags would
    // vanish from the visible text and the comparison at the end would fail.
    message->ItemText = "<b>big</b> & <a href='x'>small</a>";
    message->SentBy = MakeProfile(Mate, "<font color='red'>Eve</font>", "Avatar:Fox");
    list.Populate({message});
    RunFor(1s);
    for (const char* name : {"ChatMessageOther/textLabel", "ChatMessageOther/screenNameLabel"}) {
        const TextLabel& label = *WaitFor(name).GetComponent<TextLabel>();
        // The format is checked as well as the text, for each label by itself, so a failure names
        // the label at fault.
        EXPECT_EQ(label.Get<int>("textFormat"), 0) << name << " is plain text";
    }
    EXPECT_THAT(VisibleText(list), testing::AllOf(testing::HasSubstr("<b>big</b> & <a href='x'>small</a>"),
                                                  testing::HasSubstr("<font color='red'>Eve</font>")));
}

} // namespace
} // namespace glimmer::test
