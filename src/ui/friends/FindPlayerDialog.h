#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/profile/OpponentPresence.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// Looks players up by name, to befriend or to challenge them. It answers whether a match was started.
class FindPlayerDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    // What the rows ask for. Either closes the dialog if it leads to a match, and both are ignored while one runs.
    Task<> StartMatch(PlayerProfilePtr profile);
    Task<> AddFriend(std::int64_t playerId);

private:
    void Show() override;
    Task<> OnSearchClicked();
    /// The opening search browses by a random term, which the player never typed.
    Task<> BeginSearch(std::string term, bool isTyped);
    /// Says which name found no one, when the player typed it.
    void Populate(std::vector<PlayerProfilePtr> profiles, const std::string& typedTerm);
    void ShowMessage(const std::string& message);

    Element<ScrollingListView> Results{this, "results"};
    Element<TextInput> SearchInput{this, "searchInput"};
    Element<TextLabel> SearchErrorText{this, "searchError"};
    Element<> Searching{this, "searching"};
    Tap _search{this, "searchButton", &FindPlayerDialog::OnSearchClicked};

    /// Counts the searches, so that a slow answer does not replace a later one's.
    int _latestSearch = 0;
    bool _isBusy = false;
};

struct PlayerSearchResultsData : ListCellData {
    PlayerProfilePtr LoadedProfile;
    Ref<FindPlayerDialog> ParentDialog;
};

class PlayerSearchResultsRow final : public ListCellItem {
public:
    /// What the row offers to do with the player.
    struct Offer : LayoutStates<Offer> {
        static constexpr State Nothing{"empty"}, Play{"play"}, AddFriend{"notFriend"}, IsFriend{"isFriend"};
    };

    void Refresh() override;

private:
    void OnNewDataReceived() override;
    /// The online mark follows the player while the row shows.
    void Update() override;
    Task<> OnStartTapped();
    Task<> OnAddFriendTapped();
    const PlayerSearchResultsData& Entry() const { return *DataAs<PlayerSearchResultsData>(); }

    Element<PlayerProfileWidget> Badge{this, "badge"};
    Element<TextLabel> OpponentNameLabel{this, "nameLabel"};
    Element<TextLabel> PlayerSuffixLabel{this, "suffixLabel"};
    Element<> OnlineState{this, "online"};
    Element<> YouState{this, "you"};
    Switch<Offer> ButtonsState{this, "buttonsState"};
    Tap _start{this, "startButton", &PlayerSearchResultsRow::OnStartTapped};
    Tap _row{this, "row", &PlayerSearchResultsRow::OnStartTapped};
    Tap _add{this, "addFriendButton", &PlayerSearchResultsRow::OnAddFriendTapped};
    OpponentPresence _presence;
};

} // namespace glimmer
