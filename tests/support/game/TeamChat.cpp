/*
 * Drives a team's chat with several players: the game runs one device at a time, while team-mates
 * act through social clients beside it. Enrol plays on a device once and keeps its session, from
 * which Beside later builds that player's client. CreateMyTeam and Join wait for the team's room,
 * so that Say and the chat view have one to work with. ShowChat and HideChat put the view up and
 * take it down, along with the feature bar it displaces.
 */
#include "support/game/TeamChat.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/Paths.h"
#include "game/teams/GameTeamManager.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/TeamManager.h"
#include "support/Finger.h"
#include "support/game/Rewards.h"
#include "support/game/SecondPlayer.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/UIManager.h"

#include <utility>

namespace glimmer::test {

TeamChatJourney::TeamChatJourney() : TeamChatJourney({.dev = true}) {}

TeamChatJourney::TeamChatJourney(backend::BackendOptions options) : JourneyTest(std::move(options)) {
    KeepFeaturesOff();
    // Teams open, so that every player registers with the team service and keeps a history of requests.
    UseContent({FeatureGate("e_feature_teams", true)});
}

void TeamChatJourney::TearDown() {
    // The team client reports each answer to a creation as an error line.
    _sandbox.TakeErrors("Got response Create");
    JourneyTest::TearDown();
}

int64_t TeamChatJourney::Enrol(std::string_view device) {
    SwitchTo(device);
    const int64_t id = Player().Id();
    // The session is read before the switch back, while the registry still belongs to this
    // device's player.
    _sessions[std::string(device)] = ServiceLocator::UserAccountManager->Session();
    SwitchTo(_home);
    return id;
}

void TeamChatJourney::Enrol(std::initializer_list<std::string_view> devices) {
    for (const std::string_view device : devices) {
        SwitchTo(device);
        _sessions[std::string(device)] = ServiceLocator::UserAccountManager->Session();
    }
    SwitchTo(_home);
}

std::shared_ptr<SocialManager> TeamChatJourney::Beside(std::string_view device) {
    // Throws for a device that was never enrolled, as no session is kept under its name.
    return SignInBeside(_sessions.at(std::string(device)));
}

int64_t TeamChatJourney::CreateMyTeam(std::string name) {
    GameTeamManager& teams = *ServiceLocator::Teams;
    const std::vector<std::string> emblems = teams.EmblemOptions();
    // The emptiness check guards `front()`, and a result of 0 from CreateTeam means that the team
    // was made.
    if (emblems.empty() ||
        Await(teams.CreateTeam(std::move(name), emblems.front(), TeamJoinPolicy::TeamPolicyOpen, 0)) != 0) {
        throw std::runtime_error("The team could not be made");
    }
    if (!PumpUntil([] { return ServiceLocator::Chat->TeamChat() != nullptr; })) {
        throw std::runtime_error("The team's room did not load");
    }
    return teams.MyTeam()->TeamId;
}

void TeamChatJourney::Join(SocialManager& mate, int64_t teamId) {
    if (!Await(mate.Teams()->JoinTeam(teamId, 20, 0))) {
        throw std::runtime_error("The team-mate could not join");
    }
    // Joining and loading the room are separate steps: the service's yes does not yet give the
    // client a room.
    if (!PumpUntil([&] { return RoomOf(mate) != nullptr; })) {
        throw std::runtime_error("The team's room did not load for the team-mate");
    }
}

ChatRoomPtr TeamChatJourney::RoomOf(SocialManager& mate) {
    // Null while the client has no chat or no team room, which lets Join poll it.
    return mate.Chat() ? mate.Chat()->GetFirstRoomByType(ChatRoomType::Team) : nullptr;
}

void TeamChatJourney::Say(SocialManager& mate, const std::string& line) {
    const ChatRoomPtr room = RoomOf(mate);
    if (!room) {
        throw std::runtime_error("The team-mate has no team room to speak in");
    }
    room->SendUserMessage(line);
    // Waits for the line as the newest loaded message, since sending alone does not show that it
    // came back.
    if (!PumpUntil([&] { return !room->LoadedMessages().empty() && room->LoadedMessages().back().Text == line; })) {
        throw std::runtime_error("The team-mate's line did not come back");
    }
}

std::function<int()> TeamChatJourney::ReloadWithItsProfilesHeld(TeamChatView& chat) {
    // Moves the clock a minute beyond the profiles' lifetime, so that the ones the client holds
    // have expired before the reload.
    Clock::Advance(ProfileManager::ProfileLifetimeSeconds + 60);
    // The count and the fault must both be in place before Init, or the request it sends would be
    // missed.
    const int asked = Backend().RequestCount("ResolveProfiles");
    Backend().InjectFault("ResolveProfiles", backend::Fault::HoldAnswer, /*times=*/1);
    std::function<int()> held = [this, asked] {
        // Capped at one because only one answer is held: with 4 requests before and 6 now, the
        // difference is 2 but the result is 1.
        return std::min(Backend().RequestCount("ResolveProfiles") - asked, 1);
    };
    chat.Init();
    RunFramesWhileHeld(1s, held);
    return held;
}

TeamChatView& TeamChatJourney::ShowChat() {
    // Takes down a page that is still up, so that there is one chat page at a time and a bar
    // hidden for it is back before the check below.
    HideChat();
    // Among the screen's own views, under the dialogs, as the team's screens hold it.
    static int count = 0;
    // The counter is static, so each call gets a path of its own: TeamChatHost1/Layout, then
    // TeamChatHost2/Layout.
    const std::string path = fmt::format("TeamChatHost{}/Layout", ++count);
    AddAsset(path + ".qml", fmt::format(R"(import Kit
import "file:{}/assets/UI/TeamChat"
Item {{
    anchors.fill: parent
    Rectangle {{ anchors.fill: parent; color: Theme.skyMiddle }}
    Badge {{ id: chatBadge; x: 960; y: 40; visible: false }}
    TeamChatView {{ anchors {{ fill: parent; topMargin: 130 }} chatBadge: chatBadge; chatBadgeLabel: chatBadge.label }}
}})",
                                        Paths::ProjectFolder().string()));
    _chatPage = Prefab::Load(path).Instantiate(ServiceLocator::UI->HUDCanvas());
    if (!_chatPage) {
        throw std::runtime_error("The chat's host did not load");
    }
    _chatPage->StretchOverParent();
    // The lobby's bar of features stays with the home tab, which the team's screens leave.
    if (GameState::FeatureBar && GameState::FeatureBar->IsShowing()) {
        // The flag is set only when the bar was showing, so HideChat does not bring up one that
        // was hidden already.
        GameState::FeatureBar->HideImmediate();
        _hidTheFeatureBar = true;
    }
    RunFrames();
    TeamChatView& view = *_chatPage->GetComponentInChildren<TeamChatView>();
    view.Init();
    view.SubToChat();
    // Waits out the load that Init began, so callers get a view with its chat in place.
    if (!RunUntil([&] { return !view.IsReloading(); })) {
        throw std::runtime_error("The chat did not load");
    }
    RunFor(1s);
    return view;
}

void TeamChatJourney::HideChat() {
    if (_chatPage) {
        _chatPage->DestroyImmediate();
        _chatPage = nullptr;
        // The exchange clears the flag as it reads it, so the bar is shown again once for each
        // time it was hidden here.
        if (std::exchange(_hidTheFeatureBar, false) && GameState::FeatureBar) {
            GameState::FeatureBar->ShowImmediate();
        }
    }
}

std::string TeamChatJourney::ChatText() {
    return VisibleText(*FindView<ChatListView>());
}

} // namespace glimmer::test
