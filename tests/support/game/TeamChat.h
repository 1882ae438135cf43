#pragma once

#include "services/chat/ChatRoom.h"
#include "services/social/SocialManager.h"
#include "support/game/JourneyTest.h"
#include "ui/teamchat/TeamChatView.h"

#include <functional>
#include <map>
#include <string>

namespace glimmer::test {

/// A team of players on one backend: the running game's player and team-mates whose social clients run beside it.
class TeamChatJourney : public JourneyTest {
protected:
    /// On a development backend.
    TeamChatJourney();
    explicit TeamChatJourney(backend::BackendOptions options);
    void TearDown() override;

    /// Plays on the named device once, so that its player exists, and goes back to the device that was running.
    /// Answers that player's id.
    int64_t Enrol(std::string_view device);
    /// The same for several, with one return.
    void Enrol(std::initializer_list<std::string_view> devices);
    /// That player's social client, online beside the running game.
    std::shared_ptr<SocialManager> Beside(std::string_view device);

    /// The running game's player makes a team, which is open, and waits until its room has loaded.
    int64_t CreateMyTeam(std::string name = "Pond Hoppers");
    /// A player beside joins the team and waits until its room has loaded there too.
    static void Join(SocialManager& mate, int64_t teamId);
    static ChatRoomPtr RoomOf(SocialManager& mate);
    /// A player beside says a line in the team's room and waits until it has come back over their own socket, which
    /// brings their news in order: whatever the server sent them before, they have taken by then.
    static void Say(SocialManager& mate, const std::string& line);

    /// Puts the chat view on screen, over the lobby, as the team's screens hold it, with a badge on a tab beside
    /// it, and shows the chat.
    TeamChatView& ShowChat();
    /// Takes it off again, as before the game goes over to another device.
    void HideChat();
    /// Reloads the chat once the profiles it holds have grown old, so that it asks for them again first of all, and
    /// holds that answer until the faults are cleared. Tells how many answers are held, for `RunFramesWhileHeld`.
    std::function<int()> ReloadWithItsProfilesHeld(TeamChatView& chat);

    /// The texts that the list's cells show, one a line.
    static std::string ChatText();

    std::map<std::string, ServiceSession, std::less<>> _sessions;
    std::string _home = "phone";
    Ref<GameObject> _chatPage;
    /// Whether the chat hid the lobby's bar of features, to show again once it goes.
    bool _hidTheFeatureBar = false;
};

} // namespace glimmer::test
