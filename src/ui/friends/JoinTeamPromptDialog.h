#pragma once

#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Invites the player to join a team.
class JoinTeamPromptDialog final : public Dialog<> {
public:
    static Task<> Display();

private:
    void OnJoinNowClicked();

    Tap _join{this, "joinButton", &JoinTeamPromptDialog::OnJoinNowClicked};
};

} // namespace glimmer
