/*
 * Shows a grant's amount beside the player's coin balance and keeps the balance current while the
 * dialog is open. Show subscribes to the player's resource changes and Close ends that
 * subscription, so the two must stay paired.
 */
#include "ui/interstitials/W2EPromptDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Culture.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"

namespace glimmer {

GLIMMER_SCRIPT(W2EPromptDialog);

Task<bool> W2EPromptDialog::Display(game::Grant grant) {
    return Open({"UI/Dialogs/W2EPromptDialog"}, std::move(grant));
}

void W2EPromptDialog::Show() {
    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
    QuantityLabel->SetText(Culture::Current().Grouped(Parameters().grant_amount()));
    // The balance follows gems that come or go while the prompt shows, as from a purchase delivered meanwhile.
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this, &W2EPromptDialog::RenderBalance);
    // The subscription reports only later changes, so the first balance is drawn here.
    RenderBalance();
}

void W2EPromptDialog::RenderBalance() {
    CoinHUDLabel->SetText(Culture::Current().Grouped(GameState::Player->GetCoins(GameTime::Now())));
}

void W2EPromptDialog::Close() {
    // Without a player there is no event bus left to leave.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(this);
    }
    Dialog::Close();
}

} // namespace glimmer
