#pragma once

#include "engine/ui/TextLabel.h"
#include "services/social/LeaderboardManager.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/tabs/TabContainer.h"

namespace glimmer {

struct LeaderboardDialogParams {
    /// The board to show the top of.
    std::string LeaderboardName;
};

/// One board of the social service in two tabs: the top of the whole board, and the player among their friends, with
/// an offer to connect the social network or invite friends through it.
class LeaderboardDialog final : public Dialog<LeaderboardDialogParams> {
public:
    static constexpr char TabNameGlobal[] = "Global";
    static constexpr char TabNameFriends[] = "Friends";

    static Task<> Display(std::string leaderboardName);

    /// Highest score first; ties by the smaller id, as the service ranks them.
    static bool SortFriendsByProgressionScore(const LeaderboardRecord& x, const LeaderboardRecord& y);

    void OnInviteClicked();

private:
    void Show() override;
    void OnActiveTabChanged(Ref<TabButton> tab);
    Task<> RenderGlobal();
    void RenderFriendsTab();
    Task<> RenderFriends();
    Task<> OnFacebookConnectClicked();
    Task<bool> BeginFacebookConnect();

    Element<TabContainer> TabButtons{this, "tabs"};
    Element<ScrollingListView> GlobalContents{this, "globalContents"};
    Element<ScrollingListView> FriendContents{this, "friendContents"};
    Element<> ConnectedWithFriends{this, "connectedWithFriends"};
    Element<> ConnectedWithNoFriends{this, "connectedWithNoFriends"};
    Element<> NotConnected{this, "notConnected"};
    Element<> CanConnectText{this, "canConnectText"};
    Element<> NoNetworkText{this, "noNetworkText"};
    Element<> ConnectButton{this, "connectButton"};
    Element<> GlobalEmpty{this, "globalEmpty"};
    /// In place of the list when the board could not be asked for.
    Element<> GlobalUnreached{this, "globalUnreached"};
    Tap _connect{this, "connectButton", &LeaderboardDialog::OnFacebookConnectClicked};
    Tap _invite{this, "inviteButton", &LeaderboardDialog::OnInviteClicked};

    bool HasFetchedGlobal = false;
    bool HasFetchedFriends = false;
};

/// A row's player, or none for the invitation that ends the friends list.
struct LeaderboardCellData : ListCellData {
    std::optional<LeaderboardRecord> Record;
};

class LeaderboardCell final : public ListCellItem {
private:
    void OnNewDataReceived() override;
    void OnProfileClicked();
    void OnInviteClicked();

    Element<TextLabel> RankLabel{this, "rankLabel"};
    Element<TextLabel> ScoreLabel{this, "scoreLabel"};
    Element<> MeBackground{this, "meBackground"};
    Element<> NormalBackground{this, "normalBackground"};
    Element<> ProfileState{this, "profileState"};
    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget"};
    Element<> InviteState{this, "inviteState", Presence::Optional};
    Tap _profile{this, "profileButton", &LeaderboardCell::OnProfileClicked};
    Tap _invite{this, "rowInviteButton", &LeaderboardCell::OnInviteClicked};

    std::optional<LeaderboardRecord> currRecord;
    int64_t currPid = 0;
};

} // namespace glimmer
