#include "ui/interstitials/W2EPromptDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "common/Culture.h"
#include "player/Player.h"

namespace glimmer {

GLIMMER_SCRIPT(W2EPromptDialog);

Task<bool> W2EPromptDialog::Display(game::Grant grant) {
    return Open({"UI/Dialogs/W2EPromptDialog"}, std::move(grant));
}

void W2EPromptDialog::Show() {
    ServiceLocator::Sound->PlayClip("DailyPuzzleCollect");
    QuantityLabel->SetText(Culture::Current().Grouped(Parameters().grant_amount()));
    CoinHUDLabel->SetText(Culture::Current().Grouped(GameState::Player->GetCoins(GameTime::Now())));
}

} // namespace glimmer
