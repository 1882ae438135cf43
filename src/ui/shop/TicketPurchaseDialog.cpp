/*
 * Sells event ticket bundles for in-game currency in a dialog of its own, reusing the shop's entry
 * views. Show points each view's TicketDialog at this dialog, so their taps come back to
 * BeginPurchase or OnTicketDialogCantAfford. While open, it renders again when the player's
 * resources change, except during its own purchase, which _isBusy marks. A booked purchase
 * celebrates the goods and closes the dialog.
 */
#include "ui/shop/TicketPurchaseDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "commands/economy/ShopCommands.h"
#include "common/Containers.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "events/ModelEventBus.h"
#include "monetization/shop/ShopItems.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/shop/ShopDialog.h"
#include "ui/shop/ShopItemViews.h"

namespace glimmer {
namespace {

constexpr Logger Log{"TicketPurchaseDialog"};

} // namespace

GLIMMER_SCRIPT(TicketPurchaseDialog);

Task<bool> TicketPurchaseDialog::Display() {
    return Open({"UI/Dialogs/TicketPurchaseDialog"}, {}, true);
}

// The views get their TicketDialog before the first Render, so no entry is on show whose tap has
// nowhere to go. The subscription made here is undone in Close.
void TicketPurchaseDialog::Show() {
    for (ShopItemViewBase* view : TicketBundles) {
        view->TicketDialog = this;
    }
    Render();
    GameState::Player->Events().Subscribe<game::ResourceChangedModelEvent>(this,
                                                                           &TicketPurchaseDialog::OnResourceChanged);
}

void TicketPurchaseDialog::Close() {
    // The player may already be gone when the dialog closes, and then there is nothing to
    // unsubscribe from.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::ResourceChangedModelEvent>(this);
    }
    Dialog::Close();
}

void TicketPurchaseDialog::OnResourceChanged() {
    // A purchase of its own closes the dialog once it is booked.
    if (!_isBusy && !IsClosed()) {
        Render();
    }
}

void TicketPurchaseDialog::Render() {
    const Player& player = *GameState::Player;
    // The bundles are collected once and kept, so later calls just refresh the buttons. If none
    // were found, the list is still empty and the next call searches again.
    if (_shopItems.empty()) {
        const game::EntityTemplate& tickets = player.RequireEntityTemplate(KnownETs::ResourceEventTicket);
        const auto& bundleIds = tickets.components().resource().custom_shop_items();
        const auto shelves = ShopManager::FetchAll(player, KnownETs::MainShopEtid, GameTime::Now(), /*fetchAll=*/true);
        for (const ShopShelfCatalog& shelf : shelves) {
            for (const game::ShopItem& item : shelf.Catalog.contents()) {
                // Bundles keep the order of the shelves, not that of the ids in the ticket's list.
                if (Contains(bundleIds, item.item_id())) {
                    _shopItems.push_back(item);
                }
            }
        }
    }
    // Views and bundles are paired by position. With three views and two bundles the third view is
    // hidden; with more bundles than views the extra ones are not shown.
    for (int index = 0; ShopItemViewBase * view : TicketBundles) {
        const bool hasBundle = index < std::ssize(_shopItems);
        view->SetActive(hasBundle);
        if (hasBundle) {
            view->Render({.ShopItem = _shopItems[index]});
        }
        ++index;
    }
}

// Returns true only when the purchase was booked. The flag blocks a second tap while the first one
// waits, and the guard lowers it on every way out, early returns included.
Task<bool> TicketPurchaseDialog::BeginPurchase(ShopViewItem item) {
    if (_isBusy) {
        co_return false;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    Stats::Count(StatsAction::shop_begin_currency_purchase, StatsProp::item_id, item.ShopItem.item_id());
    // The price is worked out anew, since it or the player's funds may have changed since the
    // entry was rendered. The begin count above therefore includes taps that stop here.
    const std::optional<RequirementList> price = GetCost(item.ShopItem, *GameState::Player, GameTime::Now());
    if (!price || price->empty() || !RequirementManager::CheckRequirements(*price)) {
        co_return false;
    }
    Log.Info("Beginning purchase of {}", item.ShopItem.item_id());
    // Gathered before the command runs, so the goods are judged on the player's state before the
    // purchase.
    std::vector<game::Grant> goods = ShopDialog::GetRequirementPassingFlattenedAndOtherGrants(item);
    // Saved as it is paid, before it is celebrated, as in the shop.
    const game::PlayerCommandResult result = co_await EnqueueAndSave(
        PurchaseShopItemCommand::Create({.ShopItemId = item.ShopItem.item_id(), .ShopId = KnownETs::MainShopEtid}));
    if (!result.successful()) {
        co_return false;
    }
    ShopDialog::CelebrateGrants(std::move(goods));
    Close();
    co_return true;
}

void TicketPurchaseDialog::OnTicketDialogCantAfford() {
    WrapErrors(OpenShopForGems());
}

// Waits for the shop to finish and then renders, so that a bundle the player can now afford gets
// its normal button back.
Task<> TicketPurchaseDialog::OpenShopForGems() {
    co_await ShopDialog::Display(ShoppingContext::Coins, "ticket_purchase");
    Render();
}

} // namespace glimmer
