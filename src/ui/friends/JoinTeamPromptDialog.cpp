#include "ui/friends/JoinTeamPromptDialog.h"

namespace glimmer {

GLIMMER_SCRIPT(JoinTeamPromptDialog);

Task<> JoinTeamPromptDialog::Display() {
    return Open({"UI/Dialogs/TeamsJoinDialog"});
}

void JoinTeamPromptDialog::OnJoinNowClicked() {
    // TODO(lobby): if the lobby is the active screen, its OnTeamsButtonClicked
    Close();
}

} // namespace glimmer
