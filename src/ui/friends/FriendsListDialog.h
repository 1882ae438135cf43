#pragma once

#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

struct FriendsListDialogParameters {
    /// Where it was opened from, for analytics.
    std::string Source;
};

/// Lists the player's friends, to play, compare with or remove.
class FriendsListDialog final : public Dialog<FriendsListDialogParameters> {
public:
    static Task<> Display(std::string source);

    /// Each cached friend once: the most recently added first, then the rest by name, as the player's language orders
    /// names.
    static std::vector<PlayerProfilePtr> SortedFriends();

    // What the rows ask for. Both are ignored while the list is busy.
    Task<> Play(PlayerProfilePtr profile);
    Task<> Remove(PlayerProfilePtr profile);

private:
    void Show() override;
    void OnProfilesUpdated(const std::vector<std::int64_t>& playerIds);
    Task<> Render();
    Task<> OnFindPlayerClicked();
    void OnInviteClicked();

    Element<ScrollingListView> Friends{this, "friends"};
    Element<> EmptyListContainer{this, "emptyList"};
    Element<> UnreachedContainer{this, "unreachedList"};
    Element<TextLabel> PartlyUnreachedLabel{this, "partlyUnreached"};
    Tap _find{this, "findButton", &FriendsListDialog::OnFindPlayerClicked};
    Tap _invite{this, "inviteButton", &FriendsListDialog::OnInviteClicked};

    bool _isBusy = false;
};

struct FriendsListCellData : ListCellData {
    PlayerProfilePtr Profile;
};

class FriendsListCellView final : public ListCellItem {
    void OnNewDataReceived() override;
    Task<> OnPlayClicked();
    Task<> OnRemoveClicked();
    void OnStatsAgainstClicked();
    PlayerProfilePtr Profile() const { return DataAs<FriendsListCellData>()->Profile; }

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Element<TextLabel> PlayerSuffixLabel{this, "suffixLabel"};
    Tap _play{this, "playButton", &FriendsListCellView::OnPlayClicked};
    Tap _remove{this, "removeButton", &FriendsListCellView::OnRemoveClicked};
    Tap _versusButton{this, "versusButton", &FriendsListCellView::OnStatsAgainstClicked};
};

} // namespace glimmer
