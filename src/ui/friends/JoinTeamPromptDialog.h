/*
 * Opens the team prompt and, on a tap of its join button, switches the active lobby to its teams
 * tab; without an active lobby the tap only closes the prompt.
 */
#pragma once

#include "ui/framework/BaseDialog.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {

/// Invites the player to join a team.
class JoinTeamPromptDialog final : public Dialog<> {
public:
    static Task<> Display() { return Open({"UI/Dialogs/TeamsJoinDialog"}); }

private:
    void OnJoinNowClicked() {
        if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
            lobby->OpenTab("teams");
        }
        Close();
    }

    Tap _join{this, "joinButton", &JoinTeamPromptDialog::OnJoinNowClicked};
};
GLIMMER_SCRIPT(JoinTeamPromptDialog);

} // namespace glimmer
