#pragma once

#include "ui/shop/ShopDialog.h"

namespace glimmer {

struct SmallShopDialogParams {
    /// What opened it, for reports.
    std::string Source;
    bool OpenedFromTab = false;
};

/// A few offers of the small shop, and a way to the full one. It answers with what its shop did.
class SmallShopDialog final : public Dialog<SmallShopDialogParams, ShopPurchaseResult> {
public:
    static constexpr char AssetName[] = "UI/Dialogs/SmallShopDialog";

    static Task<ShopPurchaseResult> Display(bool fromTab, std::string source = {}) {
        return Open({AssetName}, {std::move(source), fromTab});
    }

    void Close() override {
        if (!IsClosed()) {
            Result() = EmbeddedShopDialog->PurchaseOutcome();
            Dialog::Close();
        }
    }

private:
    void Show() override { EmbeddedShopDialog->ShowFromSmallShop(Parameters().Source); }

    void OnShowMoreClicked() {
        if (Parameters().OpenedFromTab) {
            EmbeddedShopDialog->PurchaseOutcome().ShowMore = true;
        } else {
            WrapErrors(ShopDialog::Display(ShoppingContext::Coins, "small_shope_more_offers", /*isSystemDialog=*/true));
        }
        Close();
    }

    Element<ShopDialog> EmbeddedShopDialog{this, "embeddedShopDialog"};
    Tap _showMore{this, "showMoreButton", &SmallShopDialog::OnShowMoreClicked};
};
GLIMMER_SCRIPT(SmallShopDialog);

} // namespace glimmer
