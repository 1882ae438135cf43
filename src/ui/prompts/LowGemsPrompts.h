#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/prompts/PackagePrompts.h"

// The prompts for a player who runs short of gems, and the starter bundle. The planner that opens them asks the rules
// of monetization/prompts/PromptGates.h first.

namespace glimmer {

/// Sells the low-gems bundle. Each showing counts in the window of low-gems and starter prompts.
class LowGemsDialog final : public OfferPrompt<ProductPromptParams> {
public:
    static Task<bool> Display(int iapEtid);

    /// Gone with its scene, it leaves the blur to the scene.
    ~LowGemsDialog() override { _blur.Dismiss(); }

    void Close() override;

private:
    void Show() override;
    Task<> OnBuyClicked();

    Elements<ShopBundleSingleItem> Items{this, "items"};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel"};
    Element<> CloseButton{this, "closeButton"};
    Tap _buy{this, "buyButton", &LowGemsDialog::OnBuyClicked};
    ScopeGuard _blur;
};

/// Gives gems for a video to a player who never paid. It always answers true.
class LowGemsRvDialog final : public OfferPrompt<> {
public:
    static constexpr auto Source = "low_gems_rv";
    static constexpr int Gems = 10;
    static constexpr int GemsForHighPricedVideo = 20;

    static Task<bool> Display();
    static bool ShouldShow();

    void Close() override;

private:
    void Show() override;
    Task<> BeginRv();

    Element<TextLabel> GemsAmountLabel{this, "gemsAmountLabel"};
    Element<TextLabel> MessageLabel{this, "messageLabel"};
    Tap _ok{this, "okButton", &LowGemsRvDialog::BeginRv};

    int _gemsOffered = Gems;
    bool _didClaim = false;
};

/// Sells a bundle to a player who has paid before, and holds the low-gems prompts back for a while afterwards.
class PerfectDealBundleDialog final : public OfferPrompt<ProductPromptParams> {
public:
    static Task<bool> Display(int iapEtid);
    static bool ShouldShow();

    void Close() override;

private:
    void Show() override;
    Task<> OnOkClicked();

    Elements<ShopBundleSingleItem> Items{this, "items"};
    Element<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabel"};
    Tap _ok{this, "okButton", &PerfectDealBundleDialog::OnOkClicked};
    ScopeGuard _bannerAway;
};

/// Sells the starter bundle: the 0.99 one from a look of its own, or the standard one, which the experiment
/// "starter_bundle_02" may swap for its variant B. Each showing counts in the window of low-gems and starter prompts.
class StarterBundlePromptDialog final : public OfferPrompt<ProductPromptParams> {
public:
    static Task<bool> Display(int iapEtid);

    void Close() override;

private:
    struct Look : LayoutStates<Look> {
        static constexpr State Default{"default"}, B{"b"};
    };

    void Show() override;
    Task<> OnOkClicked();

    Elements<ShopBundleSingleItem> Items{this, "items"};
    Elements<TextLabel> IAPPurchaseLabel{this, "iapPurchaseLabels"};
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Tap _ok{this, "okButton", &StarterBundlePromptDialog::OnOkClicked};
    ScopeGuard _bannerAway;
};

} // namespace glimmer
