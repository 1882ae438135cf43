#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/prompts/OfferPrompt.h"

namespace glimmer {

struct ProductPromptParams {
    /// The store product sold.
    int IapEtid = 0;
};

/// Sells one package of gems with its title, description, contents and price. It answers whether it was bought.
class GenericPackageDialog final : public OfferPrompt<ProductPromptParams> {
public:
    static Task<bool> Display(int packageEntityTemplateId);

private:
    void Show() override;
    Task<> OnPurchaseClicked();

    Element<TextLabel> HeaderText{this, "headerText"};
    Element<TextLabel> DescriptionText{this, "descriptionText"};
    Elements<ShopBundleSingleItem> Items{this, "items"};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel"};
    /// Takes the taps from a purchase until the dialog has gone.
    Element<> ClickCatch{this, "clickCatch"};
    Tap _buy{this, "buyButton", &GenericPackageDialog::OnPurchaseClicked};
};

/// Sells a bundle that turns ads off for some days. It answers whether it was bought.
class NoAdsBundlePromptDialog final : public OfferPrompt<ProductPromptParams> {
public:
    static Task<bool> Display(int iapEtid);
    /// The bundle that the home tab's ads-free button offers to this player.
    static int HomeTabBundle();
    /// Whole days of an ad-free grant's minutes, a half going to the even neighbour.
    static int AdFreeDays(int minutes);

    /// Gone with its scene, it leaves the blur to the scene.
    ~NoAdsBundlePromptDialog() override { _blur.Dismiss(); }

    void Close() override;

private:
    void Show() override;
    Task<> OnBuyClicked();

    Element<TextLabel> AdFreeDaysLabel{this, "adFreeDaysLabel"};
    Elements<ShopBundleSingleItem> Items{this, "items"};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel"};
    Element<> CloseButton{this, "closeButton"};
    Tap _buy{this, "buyButton", &NoAdsBundlePromptDialog::OnBuyClicked};
    ScopeGuard _blur;
};

} // namespace glimmer
