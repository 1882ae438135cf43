/*
 * Offers the chest meter to the home tab's row of pills. The offer names the layout and its
 * element, the function that renders it, and how the tab starts and stops listening for processed
 * commands, each of which renders the meter again.
 */
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/Installation.h"
#include "events/ModelEventBus.h"
#include "game/TurnProgressChestManager.h"
#include "player/Player.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/matchend/TurnProgressChestView.h"

namespace glimmer {
namespace {

/// The meter shows while the day's chests are still filling.
void RenderDaysChest(GameObject& meter) {
    // Both conditions must hold: some chest is left to fill, and the player's state is not capped
    // at the present local time. Otherwise the meter is hidden and its view is not rendered.
    const bool isFilling = TurnProgressChestManager::HasChestsToFill() &&
                           !TurnProgressChestManager::IsStateCapped(*GameState::Player, GameTime::NowLocal());
    meter.SetActive(isFilling);
    if (isFilling) {
        if (const Ref<TurnProgressChestView> view = meter.GetComponent<TurnProgressChestView>()) {
            view->Render();
        }
    }
}

} // namespace

void InstallTurnProgressChestViews(Installation& /*install*/) {
    // The day's chest fills with every booked turn, whichever flow booked it.
    HomePillRowElements.Offer(
        "TurnProgressChest",
        {.Layout = "UI/MatchEnd/ChestMeter",
         .Element = "chestView",
         .Render = &RenderDaysChest,
         .Subscribe =
             [](Behaviour& tab, std::function<void()> renderAgain) {
                 GameState::Player->Events().Subscribe<game::CommandProcessedModelEvent>(&tab, std::move(renderAgain));
             },
         .Unsubscribe =
             [](Behaviour& tab) {
                 // The tab is the key under which the handler was subscribed, so the same tab
                 // removes it. The player may already be gone when the tab lets go, and then there
                 // is nothing to unsubscribe from.
                 if (GameState::Player) {
                     GameState::Player->Events().Unsubscribe<game::CommandProcessedModelEvent>(&tab);
                 }
             }});
}

} // namespace glimmer
