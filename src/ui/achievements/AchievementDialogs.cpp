/*
 * Drives the achievements dialog, the feature bar's button and two dialogs that are offered until
 * a player flag is set. The list dialog and the button redraw on the player's model events: they
 * subscribe in Show and Init and drop out in Close and CleanUp. For the tutorial and the
 * announcement, Show raises a flag through an enqueued command, and ShouldDisplay reads it back
 * from the player.
 */
#include "ui/achievements/AchievementDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "events/ModelEventBus.h"
#include "game/achievements/AchievementsManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/achievements/AchievementsUI.h"
#include "ui/lobby/LobbyScreenView.h"

namespace glimmer {
namespace {

// Nothing here waits for the command, so callers go on without knowing whether the flag has been
// written yet.
void RaiseFlag(const char* flag) {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = flag, .FlagValue = 1})));
}

} // namespace

GLIMMER_SCRIPT(AchievementsDialog);
GLIMMER_SCRIPT(AchievementsHUDButton);
GLIMMER_SCRIPT(AchievementsTutorialDialog);
GLIMMER_SCRIPT(AchievementsNewFeatureDialog);

void AchievementsDialog::Show() {
    // Where a button leads, to a match or another tab, the dialog gives way: it would cover it.
    AchievementsList->OnLeadingAway = Guarded(this, [this] { Close(); });
    AchievementsList->Setup();
    // The handlers are registered under this dialog, and Close has to drop the same five event
    // types; one added here needs its counterpart there.
    GameState::Player->Events().Subscribe<game::AchievementScoredModelEvent>(this,
                                                                             &AchievementsDialog::AchievementUpdated);
    GameState::Player->Events().Subscribe<game::AchievementTierClaimedModelEvent>(
        this, &AchievementsDialog::AchievementUpdated);
    GameState::Player->Events().Subscribe<game::AchievementScoreResetModelEvent>(
        this, &AchievementsDialog::AchievementUpdated);
    // The daily cells follow their groups' sets as they change.
    GameState::Player->Events().Subscribe<game::GroupAchievementActivatedModelEvent>(
        this, &AchievementsDialog::AchievementUpdated);
    GameState::Player->Events().Subscribe<game::GroupAchievementClearedModelEvent>(
        this, &AchievementsDialog::AchievementUpdated);
    // This holds until the tutorial's own Show raises the flag, so the dialog need not record
    // anything itself.
    if (AchievementsTutorialDialog::ShouldDisplay()) {
        WrapErrors(AchievementsTutorialDialog::Display());
    }
}

void AchievementsDialog::Close() {
    Dialog::Close();
    // Without a player there is no event bus left to unsubscribe from.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::AchievementScoredModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementTierClaimedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementScoreResetModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::GroupAchievementActivatedModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::GroupAchievementClearedModelEvent>(this);
    }
}

void AchievementsDialog::AchievementUpdated() {
    UpdateUI();
}

void AchievementsDialog::UpdateUI() {
    AchievementsList->UpdateUI();
}

void AchievementsDialog::OnHelpClicked() {
    WrapErrors(AchievementsTutorialDialog::Display());
}

// Needs a loaded player. Changes other than a score or a claim reach the button through a direct
// call of Render.
void AchievementsHUDButton::Init() {
    GameState::Player->Events().Subscribe<game::AchievementScoredModelEvent>(this, &AchievementsHUDButton::Render);
    GameState::Player->Events().Subscribe<game::AchievementTierClaimedModelEvent>(this, &AchievementsHUDButton::Render);
    Render();
}

void AchievementsHUDButton::Render() {
    const bool isReady = ServiceLocator::Achievements && ServiceLocator::Achievements->IsEnabled();
    SetActive(isReady);
    // A hidden button keeps its old badge; the first Render after the achievements are ready
    // brings it up to date.
    if (!isReady) {
        return;
    }
    const int claimable = ServiceLocator::Achievements->GetNumClaimableAchievements();
    Badge->SetActive(claimable > 0);
    BadgeText->SetText(std::to_string(claimable)); // plain digits, as on every badge of the bar
}

void AchievementsHUDButton::OnDestroy() {
    CleanUp();
}

void AchievementsHUDButton::CleanUp() {
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::AchievementScoredModelEvent>(this);
        GameState::Player->Events().Unsubscribe<game::AchievementTierClaimedModelEvent>(this);
    }
}

void AchievementsHUDButton::OnButtonClicked() {
    // Calling an empty std::function would throw, so a button without a callback ignores the tap.
    if (OnSelected) {
        OnSelected();
    }
}

bool AchievementsTutorialDialog::ShouldDisplay() {
    return GameState::Player->GetFlag(SeenFlag) == 0;
}

void AchievementsTutorialDialog::Show() {
    // Raised at showing rather than at closing, so it does not matter how the player leaves the
    // dialog.
    RaiseFlag(SeenFlag);
    // Whoever has seen the tutorial needs no announcement. The reverse does not hold: the
    // announcement raises its own flag alone, and the tutorial still comes.
    RaiseFlag(AchievementsNewFeatureDialog::SeenFlag);
}

void AchievementsTutorialDialog::OnCloseClicked() {
    Close();
    // Outside the lobby there is no tab to open, and the tap just closes the dialog.
    if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
        lobby->OpenTab("achievements");
    }
}

bool AchievementsNewFeatureDialog::ShouldDisplay() {
    return GameState::Player->GetFlag(SeenFlag) == 0;
}

void AchievementsNewFeatureDialog::Show() {
    RaiseFlag(SeenFlag);
}

} // namespace glimmer
