/*
 * Opens the team prompt and, when the player accepts, passes the tap on to the active lobby's
 * teams button before closing.
 */
#include "ui/friends/JoinTeamPromptDialog.h"

#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

GLIMMER_SCRIPT(JoinTeamPromptDialog);

Task<> JoinTeamPromptDialog::Display() {
    return Open({"UI/Dialogs/TeamsJoinDialog"});
}

void JoinTeamPromptDialog::OnJoinNowClicked() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OnTeamsButtonClicked();
    }
    Close();
}

} // namespace glimmer
