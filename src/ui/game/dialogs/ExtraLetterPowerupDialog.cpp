/*
 * Prices an extra letter and runs the dialog that offers it. The static methods work out the price
 * without an open dialog. Show stores it in `cost`, and the buy button compares the player's gems
 * with that stored price before it answers true.
 */
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "common/Culture.h"
#include "content/EntityTemplateManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/shop/ShopDialog.h"

namespace glimmer {
namespace {

constexpr int ReducedCost = 30;
constexpr int FullCost = 90;

int PowerUpVariant() {
    return GameState::Player->GetExperimentVariant("extra_letter_power_up");
}

} // namespace

GLIMMER_SCRIPT(ExtraLetterPowerupDialog);

Task<bool> ExtraLetterPowerupDialog::Display() {
    return Open({"UI/Dialogs/ExtraLetterPowerupDialog"});
}

bool ExtraLetterPowerupDialog::IsExtraLetterFree() {
    const game::EntityTemplate* const script =
        ServiceLocator::UXScripts ? ServiceLocator::UXScripts->ActiveScript() : nullptr;
    // While this tutorial script is active the letter is free, whatever the experiment says.
    if (script && GameState::Player->Templates().GetEntityTemplateName(script->entity_template_id()) ==
                      "e_ftue_zorbick_extra_letter_pu") {
        return true;
    }
    const Player& player = *GameState::Player;
    // The limit is inclusive: with 3 free matches, a count of 3 is still free and 4 is not.
    return player.GetExperimentVariant("extra_letter_x_matches_free") >= 1 &&
           player.Record().player_stats().games_started() <= player.Tuning().extra_letter_num_matches_free();
}

int ExtraLetterPowerupDialog::GetExtraLetterCost() {
    if (IsExtraLetterFree()) {
        return 0;
    }
    return PowerUpVariant() == 1 ? ReducedCost : FullCost;
}

void ExtraLetterPowerupDialog::Show() {
    cost = GetExtraLetterCost();
    costLabel->SetText(FormatGrouped(cost));
    costStateSwitch.Set(cost == 0 ? Cost::Free : Cost::Priced);
    variantStateSwitch.Set(PowerUpVariant() == 1 ? Offer::Bargain : Offer::Plain);
}

void ExtraLetterPowerupDialog::OnBuyClicked() {
    // Too few gems open the shop and leave the offer unanswered, so a later tap checks the balance
    // again. A free letter passes with 0 gems.
    if (const int gems = GameState::Player->GetCoins(GameTime::Now()); gems < cost) {
        WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "extra_letter_powerup"));
        return;
    }
    CloseWith(true);
}

} // namespace glimmer
