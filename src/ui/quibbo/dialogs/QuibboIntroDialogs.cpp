#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {

namespace {

constexpr char SeenFlag[] = "has_seen_quibbo_new_feature";

} // namespace

GLIMMER_SCRIPT(QuibboNewFeatureDialog);
GLIMMER_SCRIPT(QuibboTutorialDialog);

Task<bool> QuibboNewFeatureDialog::ShouldDisplay() {
    // It introduces the mode to a player who has not played it, with a board that its button can open for nothing: a
    // board that a video unlocks is reached through its video. Asking for a board draws its word, so that comes last.
    const QuibboManager& quibbo = *ServiceLocator::QuibboManager;
    co_return GameState::Player->GetFlag(SeenFlag) == 0 && quibbo.IsFeatureUnlocked() && !quibbo.HasPlayed() &&
        (co_await ServiceLocator::QuibboManager->GetFreePlayableBoard()).has_value();
}

Task<> QuibboNewFeatureDialog::Display() {
    return Open({"UI/Quibbo/QuibboNewFeatureDialog"});
}

void QuibboNewFeatureDialog::Show() {
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
}

Task<> QuibboNewFeatureDialog::OnPlayClicked() {
    Close();
    const std::shared_ptr<QuibboManager> quibbo = ServiceLocator::QuibboManager.Shared();
    if (const std::optional<game::QuibboExtraBoard> board = co_await quibbo->GetFreePlayableBoard()) {
        co_await quibbo->BeginQuibboGame(quibbo->GetGameBoardEtid(*board), "new_feature");
    }
}

Task<> QuibboTutorialDialog::Display() {
    return Open({"UI/Quibbo/QuibboTutorialDialog"});
}

void QuibboTutorialDialog::Show() {
    _noBanner = MainAdBanner::Suppressed();
}

void QuibboTutorialDialog::Close() {
    _noBanner.Release();
    Dialog::Close();
}

} // namespace glimmer
