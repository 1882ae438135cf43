/*
 * Sets up team chat for pictures in two ways. One test plays out a real exchange: two players
 * share a team, write messages and post a request, and the chat is shown once the messages have
 * loaded. The others put a bare list into a layout and fill it by hand, so they need no team.
 * Entry and Request build the items for that list, and AllKinds puts them in order.
 */
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "gallery/Gallery.h"
#include "services/chat/GameChatManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/game/Grants.h"
#include "support/game/TeamChat.h"
#include "support/game/Widgets.h"
#include "ui/teamchat/ChatListView.h"
#include "ui/teamchat/TeamChatView.h"

namespace glimmer::test {
namespace {

constexpr int64_t Mate = 501;

class TeamChatGallery : public GalleryOn<TeamChatJourney> {};

/// The chat of a team as it stands after an afternoon: news, talk, and a request that a team-mate asked for.
TEST_F(TeamChatGallery, TeamChatView) {
    _home = "ann";
    Enrol("bob");
    // The team comes before bob's part, since Join needs the id that CreateMyTeam returns.
    const int64_t teamId = CreateMyTeam("Lily Pad Legends");
    const auto bob = Beside("bob");
    Join(*bob, teamId);
    const ChatRoomPtr room = RoomOf(*bob);
    room->SendUserMessage("Who wants a rematch? I finally found a word with the Z on a triple! 🐸");
    room->SendUserMessage("Also: swaps, anyone?");
    ASSERT_TRUE(Await(bob->Teams()->CreateRequest(TeamMemberRequest::RequestTypeSwap, "")));
    ServiceLocator::Chat->TeamChat()->SendUserMessage("On my way!");
    // Messages arrive while the game is pumped, so the chat waits until at least three are loaded:
    // as many as bob's two and the reply together.
    ASSERT_TRUE(PumpUntil([] { return ServiceLocator::Chat->TeamChat()->LoadedMessages().size() >= 3; }));
    ShowChat();
}

/// Every kind of cell, on a list of its own.
class ChatCellGallery : public Gallery {
protected:
    // The constructor runs before SetUp, so the offline social services are chosen before the
    // fixture starts anything.
    ChatCellGallery() { UseOfflineSocial(); }

    ChatListView& ShowList() {
        // Doubled braces come out of fmt::format as single ones; the lone pair takes the project
        // folder, from which the layout imports the chat's components.
        const GameObject& root =
            ShowLayout(fmt::format("import \"file:{}/assets/UI/TeamChat\"\nItem {{ anchors.fill: parent; "
                                   "Rectangle {{ anchors.fill: parent; color: Theme.skyMiddle }} "
                                   "ChatListView {{ anchors.fill: parent }} }}",
                                   Paths::ProjectFolder().string()));
        ChatListView& list = *root.GetComponentInChildren<ChatListView>();
        // The list is initialised here, so callers can populate it at once.
        list.Init();
        return list;
    }

    static ChatItem Entry(ChatItemType type, int64_t author, std::string text = {}, PlayerProfilePtr profile = {}) {
        auto entry = std::make_shared<ChatItemData>(nullptr);
        entry->ChatItemType = type;
        entry->Author = author;
        // The time is counted back from the game's clock, 60 * 47 = 2820 seconds, so an entry is
        // 47 minutes old whenever the test runs.
        entry->SentOn = ToUnixSeconds(GameTime::Now()) - 60 * 47;
        entry->ItemText = std::move(text);
        entry->SentBy = std::move(profile);
        return entry;
    }

    static TeamMemberRequestPtr Request(int64_t poster, int answers, std::vector<game::Grant> rewards = {}) {
        auto request = std::make_shared<TeamMemberRequest>();
        request->UniqueId = fmt::format("request-{}", poster);
        request->PlayerId = poster;
        request->Type = TeamMemberRequest::RequestTypeSwap;
        request->ClickersMax = 5;
        request->ReceiverGrants = std::move(rewards);
        // Each answer is a different player, and the map's key repeats the PlayerId inside it: two
        // answers give 700 and 701. An answers value of 5 reaches ClickersMax.
        for (int index = 0; index < answers; ++index) {
            request->Clickers[700 + index] = {.PlayerId = 700 + index};
        }
        return request;
    }

    std::vector<ChatItem> AllKinds() {
        const auto me = MakeProfile(PlayerId, "Frogger Supreme#1234", "Avatar:Frog");
        const auto mate = MakeProfile(Mate, "Lady Lilypad", "Avatar:Otter");
        auto otherRequest = Entry(ChatItemType::OtherRequest, Mate, {}, mate);
        otherRequest->Request = Request(Mate, 2);
        auto myRequest = Entry(ChatItemType::MyRequest, PlayerId, {}, me);
        myRequest->Request = Request(PlayerId, 4);
        auto claim = Entry(ChatItemType::ClickerMessage, PlayerId, {}, me);
        // The claim is the request with all 5 of 5 answers, and the only one that carries a
        // reward; the two open requests above stand at 2 and 4.
        claim->Request = Request(PlayerId, 5, {MakeGrant(game::ResourceGrant, KnownETs::Coins, 1250)});
        return {Entry(ChatItemType::TeamUpdate, 0, "Lady Lilypad joined the team. Say hello!"),
                Entry(ChatItemType::OtherMessage, Mate,
                      "Good morning, pond! Who is up for a duel before breakfast? I have a word that needs a triple.",
                      mate),
                Entry(ChatItemType::MyMessage, PlayerId, "Count me in 🐸", me),
                otherRequest,
                myRequest,
                claim,
                Entry(ChatItemType::SystemMessage, 0, "Team chat is friendly chat. Be kind to each other."),
                Entry(ChatItemType::EmptyItem, Mate)};
    }
};

TEST_F(ChatCellGallery, ChatListView) {
    ChatListView& list = ShowList();
    list.Populate(AllKinds());
    RunFor(2s);
    Picture("top");
    list.ScrollToBottom(false, 1.0f);
}

TEST_F(ChatCellGallery, ChatListViewEmpty) {
    ShowList().Populate({});
}

} // namespace
} // namespace glimmer::test
