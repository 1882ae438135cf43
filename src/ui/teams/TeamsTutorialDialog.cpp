#include "ui/teams/TeamsTutorialDialog.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "commands/account/FlagCommands.h"
#include "content/KnownETs.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/teams/TeamCells.h"

namespace glimmer {

GLIMMER_SCRIPT(TeamsTutorialDialog);

bool TeamsTutorialDialog::ShouldAutoShow() {
    if (!Feature::IsUnlocked(KnownETs::FeatureTeams) || !GameState::Player ||
        GameState::Player->CheckFlag(SeenFlag, false, 0)) {
        return false;
    }
    // Whoever is in a team, founded or joined from the team dialog, has met teams already.
    if (TeamViews::PlayerHasTeam()) {
        return false;
    }
    const Ref<LobbyScreenView> lobby = LobbyScreenView::Active();
    return lobby && lobby->Tab("teams") && lobby->Tab("teams")->ActiveSelf();
}

Task<bool> TeamsTutorialDialog::Display() {
    return Open({AssetName}, {}, true);
}

void TeamsTutorialDialog::Show() {
    // Saved at once, so that a game closed while the introduction shows does not bring it back at its next start.
    WrapErrors(EnqueueAndSave(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
    if (MainAdBanner::Instance) {
        _isBannerSuppressed = MainAdBanner::Instance->Suppress();
        MainAdBanner::Instance->SetSuppress(true);
    }
}

void TeamsTutorialDialog::OnOkayClicked() {
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("teams");
    }
    Close();
}

void TeamsTutorialDialog::Close() {
    if (IsClosed()) {
        return;
    }
    BaseDialog::Close();
    if (!_isBannerSuppressed && MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
}

} // namespace glimmer
