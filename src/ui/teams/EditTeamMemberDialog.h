#pragma once

#include "base/localization/LocalizationSheet.h"
#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

class PlayerProfileWidget;

struct EditTeamMemberDialogParams {
    TeamMemberPtr Member;
    /// None when it did not load.
    PlayerProfilePtr Profile;
};

/// What the leader can do to one team-mate: hand over the lead, or remove them, each after a question. It closes once
/// the service has done either, tells a refusal and stays open after one, and answers false.
/// `UI/Dialogs/EditTeamMemberDialog.qml`
class EditTeamMemberDialog final : public Dialog<EditTeamMemberDialogParams, bool> {
public:
    static Task<bool> Display(TeamMemberPtr member, PlayerProfilePtr profile);

private:
    void Show() override;
    /// Whether the team-mate is in the team's room, or when they were last seen, follows them while the dialog shows.
    void Update() override;
    void ShowLastSeen();
    void OnMakeLeaderClicked();
    void OnKickPlayerClicked();
    /// Asks, then sends with the overlay up, then closes. `kick` removes the member, else it hands over the lead.
    Task<> BeginChange(bool kick);
    Substitutions Names() const;

    Element<PlayerProfileWidget> ProfileWidget{this, "profileWidget"};
    Element<TextLabel> NameLabel{this, "nameLabel"};
    Element<TextLabel> LastSeenLabel{this, "lastSeenLabel"};
    Tap _makeLeader{this, "makeLeaderButton", &EditTeamMemberDialog::OnMakeLeaderClicked};
    Tap _kick{this, "kickPlayerButton", &EditTeamMemberDialog::OnKickPlayerClicked};
    Tap _ok{this, "okButton", &EditTeamMemberDialog::Close};

    Ticker _ticker{1s};
    bool _isBusy = false;
};

} // namespace glimmer
