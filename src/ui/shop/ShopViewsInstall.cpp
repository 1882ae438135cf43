#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/shop/ShopTabContent.h"
#include "ui/widgets/tabs/TabButton.h"

namespace glimmer {

void InstallShopViews(Installation& /*install*/) {
    // The leagues' tab takes its place once leagues are unlocked.
    LobbyTabs.Offer("Shop",
                    {.Button = "shopTabButton",
                     .Init =
                         [](TabButton& button) {
                             button.ClickOverrideHandler = [](Ref<TabButton> clicked) {
                                 WrapErrors(ShopTabContent::OpenFromBar(std::move(clicked)));
                             };
                         },
                     .UpdateBadge =
                         [](TabButton& button) {
                             button.BadgeContainer->SetActive(HasShopBadge(*GameState::Player, GameTime::Now()));
                             return CompletedTask();
                         }});
}

} // namespace glimmer
