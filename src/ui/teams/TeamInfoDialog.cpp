#include "ui/teams/TeamInfoDialog.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/teams/CreateEditTeamDialog.h"
#include "ui/teams/TeamCells.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamRefusals.h"
#include "ui/teams/TeamsTab.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TeamInfoDialog"};

} // namespace

GLIMMER_SCRIPT(TeamInfoDialog);

const char* TeamInfoDialog::AssetFor(const Team* fullTeam, int64_t playerId) {
    if (!fullTeam) {
        return AssetName;
    }
    const TeamRole role = fullTeam->GetRole(playerId);
    return role == TeamRole::Officer || role == TeamRole::Admin || role == TeamRole::SecretAdmin ? OfficerAssetName
                                                                                                 : AssetName;
}

Task<bool> TeamInfoDialog::Display(TeamSummaryPtr summary, Ref<TeamDialog> containingDialog) {
    return Open({AssetName}, {.Team = std::move(summary), .ContainingDialog = std::move(containingDialog)}, true);
}

Task<bool> TeamInfoDialog::Display(TeamPtr team, Ref<TeamDialog> containingDialog) {
    const char* asset = AssetFor(team.get(), GameState::Player->Id());
    TeamSummaryPtr summary = team->ToSummary();
    return Open(
        {asset},
        {.Team = std::move(summary), .FullTeam = std::move(team), .ContainingDialog = std::move(containingDialog)},
        true);
}

TeamRole TeamInfoDialog::MyRole() const {
    return _fullTeam ? _fullTeam->GetRole(GameState::Player->Id()) : TeamRole::NotAMember;
}

void TeamInfoDialog::Show() {
    CurrTeam = Parameters().Team;
    _fullTeam = Parameters().FullTeam;
    // My own team is shown from my copy of it, which follows its changes, as the team dialog and its row count it: a
    // summary found by a search is as it was then.
    if (const TeamPtr mine = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
        mine && mine->TeamId == CurrTeam->TeamId && TeamViews::PlayerHasTeam()) {
        CurrTeam = mine->ToSummary();
    }
    if (ServiceLocator::Teams) {
        // One subscription each, however often the card is shown.
        ServiceLocator::Teams->OnCurrentTeamUpdated.Unsubscribe(this);
        GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
        ServiceLocator::Teams->OnCurrentTeamUpdated.Subscribe(this, &TeamInfoDialog::OnCurrentTeamUpdated);
        GameTeamManager::OnTeamStatusChanged.Subscribe(this, [this] {
            if (ServiceLocator::Teams) {
                OnCurrentTeamUpdated(ServiceLocator::Teams->MyTeam());
            }
        });
        _subscribed = true;
    }
    Render();
}

void TeamInfoDialog::OnDestroy() {
    if (_subscribed) {
        GameTeamManager::OnTeamStatusChanged.Unsubscribe(this);
        if (ServiceLocator::Teams) {
            ServiceLocator::Teams->OnCurrentTeamUpdated.Unsubscribe(this);
        }
    }
}

void TeamInfoDialog::OnCurrentTeamUpdated(TeamPtr team) {
    if (IsClosed()) {
        return;
    }
    if (team && team->TeamId == CurrTeam->TeamId && _fullTeam &&
        std::string_view(AssetFor(team.get(), GameState::Player->Id())) !=
            AssetFor(_fullTeam.get(), GameState::Player->Id())) {
        // A role that changes the layout (made an officer or the leader, or no longer one) opens the card again in it.
        const Ref<TeamDialog> containing = Parameters().ContainingDialog;
        Close();
        WrapErrors(Display(std::move(team), containing));
        return;
    }
    if (team && team->TeamId == CurrTeam->TeamId) {
        // A member who came or went, my request taken, my role changed: the card shows my copy of the team.
        CurrTeam = team->ToSummary();
        if (_fullTeam) {
            _fullTeam = team;
        }
    } else {
        if (_fullTeam) {
            // No longer my team: what it counted stays, what I could do as a member goes.
            _fullTeam = nullptr;
        }
        if (team) {
            // The service drops every request of a player who joins a team: this one is gone, and the card
            // offers the request again when I am teamless again.
            CurrTeam->IsAwaiting = false;
        }
    }
    Render();
}

void TeamInfoDialog::Render() {
    JoinRequestedGO->SetActive(false);
    if (CurrTeam->IsAwaiting && !TeamViews::PlayerHasTeam()) {
        JoinRequestedGO->SetActive(true);
        SafeSetActive(JoinButtonGO, false);
    } else if (JoinButtonGO) {
        const bool canJoin = ServiceLocator::Teams && ServiceLocator::Teams->CanJoinTeam(*CurrTeam);
        JoinButtonGO->SetActive(canJoin);
        if (canJoin && JoinButtonText) {
            JoinButtonText->SetText(
                Loc::alize(LocalizationSheet::Embedded,
                           CurrTeam->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval ? "request_join" : "join"));
        }
    }
    const PlayerProfilePtr& me = ServiceLocator::Social->Profiles()->Me();
    LeaveButtonGO->SetActive(me && CurrTeam->TeamId == me->GuildId);
    TeamNameText->SetText(CurrTeam->TeamNameWithoutSuffix());
    const Substitutions counts{{"curr", TeamViews::N0(CurrTeam->TeamMemberCount)},
                               {"max", TeamViews::N0(CurrTeam->TeamMemberCapacity)}};
    SafeSetText(MemberCountLabel, Loc::alize("guild_capacity_label", counts));
    SafeSetText(RosterLabelText, Loc::alize("guild_roster_label", counts));
    TotalScoreLabel->SetText(TeamViews::N0(CurrTeam->TotalProgressionScore));
    WeeklyHelpsLabel->SetText(TeamViews::N0(CurrTeam->WeeklyHelps));
    JoinPolicyLabel->SetText(Loc::alize(CurrTeam->JoinPolicy == TeamJoinPolicy::TeamPolicyOpen
                                            ? "guild_join_policy_open"
                                            : "guild_join_policy_closed"));
    const TeamRole role = MyRole();
    SafeSetActive(EditButton, role == TeamRole::Admin || role == TeamRole::SecretAdmin);
    MinLevelRequiredLabel->SetText(
        CurrTeam->MinLevel < 1
            ? Loc::alize("guild_join_min_level_any")
            : Loc::alize("guild_join_min_level_plus", {{"levelAmount", TeamViews::N0(CurrTeam->MinLevel)}}));
    TeamViews::ShowEmblem(nullptr, CurrTeam->TeamEmblem, *EmblemContainer);
}

void TeamInfoDialog::OnJoinClicked() {
    if (!_isBusy) {
        WrapErrors(BeginJoinTeam(CurrTeam));
    }
}

Task<> TeamInfoDialog::BeginJoinTeam(TeamSummaryPtr team) {
    _isBusy = true;
    const ScopeGuard done([this] { _isBusy = false; });
    // That no answer came is told over this card only: not over a game the player has gone into meanwhile, nor over
    // something opened since. The card offers the request again either way.
    const UIManager::Shown asking = ServiceLocator::UI->WhatShows();
    const JoinTeamResult result = co_await ServiceLocator::Teams->JoinTeam(team, "team_info");
    if (result == JoinTeamResult::Refused) {
        co_return;
    }
    if (result == JoinTeamResult::Unanswered) {
        if (ServiceLocator::UI->StillShows(asking)) {
            co_await TeamViews::TellUnanswered();
        }
        co_return;
    }
    if (result == JoinTeamResult::Joined && TeamViews::PlayerHasTeam()) {
        const Ref<TeamDialog> containing = Parameters().ContainingDialog;
        Close();
        if (containing) {
            containing->OnNewTeamJoined(*team);
        }
        TeamsTabContent::RaiseTabChange(TeamsTabContent::TabNameMyTeam);
    }
    // Only a request that the team holds shows as sent.
    if (result == JoinTeamResult::Requested) {
        JoinRequestedGO->SetActive(true);
        SafeSetActive(JoinButtonGO, false);
    }
}

Task<> TeamInfoDialog::OnLeaveClicked() {
    const TeamPtr team = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    if (!team || team->TeamId != CurrTeam->TeamId || _isBusy) {
        co_return;
    }
    const std::string teamName = team->TeamNameWithoutSuffix();
    // The leader hands over the team first; a leader alone in it, and a hidden admin, may go.
    if (team->GetRole(GameState::Player->Id()) == TeamRole::Admin && team->Roster.size() > 1) {
        WrapErrors(AlertDialog::Display(Loc::alize("abdication_required_title"),
                                        Loc::alize("abdication_required_body", {{"teamName", teamName}}), {},
                                        /*systemLayer=*/true));
        co_return;
    }
    _isBusy = true;
    const ScopeGuard done([this] { _isBusy = false; });
    const bool confirmed = co_await ConfirmDialog::DisplayAsync(
        ConfirmDisposition::Neutral, Loc::alize("guild_leave_confirm_title"),
        // A team that takes members by approval takes a leaver back only so.
        Loc::alize(team->JoinPolicy == TeamJoinPolicy::TeamPolicyApproval ? "guild_leave_confirm_body_approval"
                                                                          : "guild_leave_confirm_body",
                   {{"guildName", teamName}}),
        {}, {}, /*systemLayer=*/true);
    if (confirmed) {
        co_await BeginLeave(teamName);
    }
}

Task<> TeamInfoDialog::BeginLeave(std::string teamName) {
    TeamAnswer left;
    {
        LoadingOverlay overlay(Loc::alize("guild_leaving_loading_screen", {{"guildName", teamName}}));
        co_await overlay.Shown();
        left = co_await TeamViews::Answer(ServiceLocator::Teams->LeaveTeam());
        co_await overlay.Hide();
    }
    if (!left) {
        co_await TeamViews::TellRefusal(TeamAction::Leave, left.Refusal, std::move(teamName));
        co_return;
    }
    Log.Info("Successfully left guild!");
    const Ref<TeamDialog> containing = Parameters().ContainingDialog;
    Close();
    if (containing) {
        containing->OnTeamLeft();
    }
}

void TeamInfoDialog::OnEditTeamClicked() {
    const Ref<TeamDialog> containing = Parameters().ContainingDialog;
    const TeamPtr team = _fullTeam;
    Close();
    WrapErrors(CreateEditTeamDialog::Display(containing, team));
}

} // namespace glimmer
