#include "ui/account/FacebookConnectDialogs.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

/// The lobby's row that invites the player to find friends through the social network.
class LobbyFacebookItem final : public BaseScrollerCellView<BaseScrollerCellData> {
    void OnConnectButtonClick() { WrapErrors(FacebookConnectPlayWithFriendsDialog::Display()); }

    Tap _connect{this, "connectButton", &LobbyFacebookItem::OnConnectButtonClick};
};

GLIMMER_SCRIPT(LobbyFacebookItem);

} // namespace glimmer
