#pragma once

#include "monetization/shop/ShopManager.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class ShopItemViewBase;

/// Sells event tickets for gems: the items of the main shop that the ticket resource names. It answers true when it
/// closes, whatever was bought. Its prices follow the balance while it shows.
class TicketPurchaseDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

    /// Buys a bundle, and closes after a success. A tap while another purchase runs answers false.
    Task<bool> BeginPurchase(ShopViewItem item);
    /// Opens the shop for gems, and shows the prices anew when it closes.
    void OnTicketDialogCantAfford();

private:
    void Show() override;
    void Close() override;
    void Render();
    /// A balance that changes by another path while the dialog shows lights a price up or greys it.
    void OnResourceChanged();
    Task<> OpenShopForGems();

    Elements<ShopItemViewBase> TicketBundles{this, "ticketBundles"};
    std::vector<game::ShopItem> _shopItems;
    bool _isBusy = false;
};

} // namespace glimmer
