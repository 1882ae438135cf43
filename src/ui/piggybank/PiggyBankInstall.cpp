/*
 * Hooks the piggy bank into the game: its manager, purchase payout, automatic popup, developer
 * tool, carousel card, home pill and match end part. The offers are made at once, while the
 * manager is created only when the player is loaded. The callbacks therefore look up the manager
 * or the bank when they run, not when they are offered.
 */
#include "base/Installation.h"
#include "monetization/piggybank/PiggyBankCommands.h"
#include "monetization/piggybank/PiggyBankManager.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/piggybank/PiggyBankDialogs.h"
#include "ui/piggybank/PiggyBankViews.h"

namespace glimmer {

// PiggyBankMatchEnd.cpp
void OfferPiggyBankMatchEnd();

namespace {

constexpr int DeveloperFill = 100;

} // namespace

void InstallPiggyBank(Installation& install) {
    OfferPiggyBankMatchEnd();
    PurchasePayouts.Offer("PiggyBank", {.Pay = &PayPiggyBankPurchase});
    namespace SL = ServiceLocator;
    // Until this moment the locator holds no piggy bank, which is why the match end part tests it
    // before use.
    install.At(Moment::PlayerLoaded, SL::PiggyBank, [] { SL::PiggyBank.Emplace().Init(); });
    // The condition is passed as a function, so it is asked again when the popup's turn comes
    // instead of being fixed here.
    HomeAutoDialogs.Offer("PiggyBank", HomeAutoDialog::WhenDue(&PiggyBankDialog::ShouldAutoShow, [] {
                              WrapErrors(PiggyBankDialog::Display("auto_popup"));
                          }));
    AllDeveloperTools.Offer("PiggyBank", {{"Fill Piggy", [] { WrapErrors(SL::PiggyBank->Fill(DeveloperFill)); }}});
    CarouselCards.Offer("PiggyBank", CarouselCard::While("UI/PiggyBank/PiggyBankCarouselView",
                                                         CarouselItemType::PiggyBank, &PiggyBankManager::IsUnlocked));
    // CanShow decides whether the pill applies. The renderAgain callback goes unused, since the
    // button itself follows the bank's fill and reset events.
    HomeBottomLeftPills.Offer(
        "PiggyBank", {.Layout = "UI/PiggyBank/PiggyBankHUDButton",
                      .Element = "piggyBankHudButton",
                      .Applies = [](GameObject& /*pill*/) { return PiggyBankHUDButton::CanShow(); },
                      .Show =
                          [](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
                              pill.SetActive(true);
                              if (const Ref<PiggyBankHUDButton> button = pill.GetComponent<PiggyBankHUDButton>()) {
                                  button->Render();
                              }
                          }});
}

} // namespace glimmer
