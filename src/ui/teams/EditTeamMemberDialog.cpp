/*
 * Shows one team-mate and carries a hand-over of the lead, or a removal, from the tap to the
 * service's answer. Both buttons lead into BeginChange, which asks for confirmation, sends under a
 * loading overlay, and then either tells the refusal or closes the dialog. The buttons share
 * _isBusy, which holds from the tap until that coroutine ends, so one change runs at a time.
 * Meanwhile Update keeps the last-seen line current from the team's chat room.
 */
#include "ui/teams/EditTeamMemberDialog.h"

#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "engine/core/ScopeGuard.h"
#include "game/teams/GameTeamManager.h"
#include "services/chat/ChatRoom.h"
#include "services/chat/GameChatManager.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/teams/TeamRefusals.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

GLIMMER_SCRIPT(EditTeamMemberDialog);

Task<bool> EditTeamMemberDialog::Display(TeamMemberPtr member, PlayerProfilePtr profile) {
    return Open({"UI/Dialogs/EditTeamMemberDialog"}, {.Member = std::move(member), .Profile = std::move(profile)},
                false);
}

void EditTeamMemberDialog::Show() {
    const PlayerProfilePtr& profile = Parameters().Profile;
    ProfileWidget->Setup(profile);
    NameLabel->SetText(profile ? profile->ScreenNameWithoutSuffix() : Loc::alize("teamscreens_unknown_player"));
    ShowLastSeen();
}

void EditTeamMemberDialog::Update() {
    if (_ticker.Tick()) {
        ShowLastSeen();
    }
}

void EditTeamMemberDialog::ShowLastSeen() {
    const PlayerProfilePtr& profile = Parameters().Profile;
    // A team-mate who is in the team's room now is seen now, whenever their profile was loaded.
    const GameChatManager* chat = ServiceLocator::Chat.Get();
    const ChatRoomPtr room = chat ? chat->TeamChat() : nullptr;
    if (profile && room && room->IsPlayerOnline(profile->PlayerId)) {
        LastSeenLabel->SetText(Loc::alize("teamchat_online"));
    } else {
        // Without a profile there is no player id to look up in the room, so the line is blanked
        // instead of keeping an old text.
        LastSeenLabel->SetText(profile ? profile->LastSeenLocalized() : std::string());
    }
}

Substitutions EditTeamMemberDialog::Names() const {
    const PlayerProfilePtr& profile = Parameters().Profile;
    const TeamPtr team = ServiceLocator::Teams->MyTeam();
    // The order matters: BeginChange passes the first entry to the refusal message as the player's
    // name, so playerName must stay in front.
    return {{"playerName", profile ? profile->ScreenNameWithoutSuffix() : Loc::alize("teamscreens_unknown_player")},
            {"teamName", team ? team->TeamNameWithoutSuffix() : std::string()}};
}

void EditTeamMemberDialog::OnMakeLeaderClicked() {
    if (!_isBusy) {
        WrapErrors(BeginChange(/*kick=*/false));
    }
}

void EditTeamMemberDialog::OnKickPlayerClicked() {
    if (!_isBusy) {
        WrapErrors(BeginChange(/*kick=*/true));
    }
}

// The outcome reaches the roster through the team's updates. A refusal is told, and leaves this dialog open to try
// again or to close.
Task<> EditTeamMemberDialog::BeginChange(bool kick) {
    _isBusy = true;
    // The guard clears the flag on every way out, whether the question is declined, the change
    // refused or an exception thrown; otherwise both buttons would stay dead.
    const ScopeGuard done([this] { _isBusy = false; });
    const Substitutions names = Names();
    const bool confirmed = co_await ConfirmDialog::DisplayAsync(
        ConfirmDisposition::Warning, kick ? Loc::alize("kick_player_header", names) : Loc::alize("abdicate_header"),
        Loc::alize(kick ? "kick_player_body" : "abdicate_body", names), {}, {}, /*systemLayer=*/true);
    if (!confirmed) {
        co_return;
    }
    TeamAnswer changed;
    {
        // The overlay has a block of its own, so it is hidden and gone before a refusal is told or
        // the dialog closes.
        LoadingOverlay overlay(Loc::alize(kick ? "kick_player_loading_screen" : "abdicate_loading_screen"));
        co_await overlay.Shown();
        const TeamMemberPtr member = Parameters().Member;
        changed = co_await TeamViews::Answer(kick ? ServiceLocator::Teams->KickPlayer(member)
                                                  : ServiceLocator::Teams->AbdicateLeadershipTo(member));
        co_await overlay.Hide();
    }
    if (!changed) {
        co_await TeamViews::TellRefusal(kick ? TeamAction::Kick : TeamAction::Abdicate, changed.Refusal,
                                        names.front().Value);
        co_return;
    }
    Close();
}

} // namespace glimmer
