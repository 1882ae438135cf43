#pragma once

#include "engine/ui/TextLabel.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class Image;
class TeamDialog;

struct TeamInfoDialogParams {
    /// What is shown.
    TeamSummaryPtr Team;
    /// The whole record, when it is my own team.
    TeamPtr FullTeam;
    /// The team dialog to tell of a join or a leave; none from the lobby.
    Ref<TeamDialog> ContainingDialog;
};

/// The card of one team: name, members, total score, weekly helps, lowest level, who may join and emblem, with a
/// button to join or to ask to join for outsiders, to leave for members, and to edit for the leader. It shows the
/// summary it was given, or my copy of my own team, and follows my team's changes while it shows (a member who joins
/// or leaves, my request taken, my role); it answers true when it closes. `UI/Dialogs/TeamInfoDialog.qml`, and for the
/// officers of my own team `UI/Dialogs/TeamInfoDialogOfficer.qml`
class TeamInfoDialog final : public Dialog<TeamInfoDialogParams, bool> {
public:
    static constexpr char AssetName[] = "UI/Dialogs/TeamInfoDialog";
    static constexpr char OfficerAssetName[] = "UI/Dialogs/TeamInfoDialogOfficer";

    static Task<bool> Display(TeamSummaryPtr summary, Ref<TeamDialog> containingDialog);
    static Task<bool> Display(TeamPtr team, Ref<TeamDialog> containingDialog);
    /// The officers' layout for my own team seen by one of its officers.
    static const char* AssetFor(const Team* fullTeam, int64_t playerId);

private:
    void Show() override;
    void OnDestroy() override;
    void Render();
    void OnCurrentTeamUpdated(TeamPtr team);
    TeamRole MyRole() const;
    void OnJoinClicked();
    Task<> BeginJoinTeam(TeamSummaryPtr team);
    Task<> OnLeaveClicked();
    Task<> BeginLeave(std::string teamName);
    void OnEditTeamClicked();
    void OnEditRosterClicked() { Close(); }

    Element<TextLabel> TeamNameText{this, "teamNameText"};
    Element<TextLabel> MemberCountLabel{this, "memberCountLabel", Presence::Optional};
    Element<TextLabel> JoinButtonText{this, "joinButtonText", Presence::Optional};
    Element<TextLabel> TotalScoreLabel{this, "totalScoreLabel"};
    Element<TextLabel> WeeklyHelpsLabel{this, "weeklyHelpsLabel"};
    Element<TextLabel> MinLevelRequiredLabel{this, "minLevelRequiredLabel"};
    Element<TextLabel> JoinPolicyLabel{this, "joinPolicyLabel"};
    Element<TextLabel> RosterLabelText{this, "rosterLabelText", Presence::Optional};
    Element<> LeaveButtonGO{this, "leaveButtonGO"};
    Element<> JoinRequestedGO{this, "joinRequestedGO"};
    Element<> JoinButtonGO{this, "joinButtonGO", Presence::Optional};
    Element<> EditButton{this, "editButton", Presence::Optional};
    Element<Image> EmblemContainer{this, "emblemContainer"};
    Tap _join{this, "joinButtonGO", &TeamInfoDialog::OnJoinClicked, Presence::Optional};
    Tap _leave{this, "leaveButtonGO", &TeamInfoDialog::OnLeaveClicked};
    Tap _edit{this, "editButton", &TeamInfoDialog::OnEditTeamClicked, Presence::Optional};
    Tap _roster{this, "editRosterButton", &TeamInfoDialog::OnEditRosterClicked, Presence::Optional};

    TeamSummaryPtr CurrTeam;
    /// My own team's record, when it was given one; follows my copy of it.
    TeamPtr _fullTeam;
    bool _subscribed = false;
    /// One join or leave at a time.
    bool _isBusy = false;
};

} // namespace glimmer
