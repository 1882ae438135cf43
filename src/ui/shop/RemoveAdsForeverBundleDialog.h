#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct RemoveAdsForeverBundleParams {
    int IapEtid = 0;
    /// Opened by the game rather than by the player.
    bool AutoOpen = false;
};

/// Offers the bundle that removes ads for good, at its discounted price. It answers whether it was bought. Closing
/// one that opened on its own keeps it from opening so again for a day.
class RemoveAdsForeverBundleDialog final : public Dialog<RemoveAdsForeverBundleParams, bool> {
public:
    static constexpr char PauseTimer[] = "remove_ads_offer";

    /// Under "remove_ads_bundle", for a player who still sees ads, and not within a day of an automatic one.
    static bool ShouldShow();
    /// The bundle that "remove_ads_bundle" offers.
    static int GetIapEtid();
    static Task<bool> Display(bool autoOpen);

    void Close() override;

private:
    void Show() override;
    void ShowPrices();
    Task<> BeginPurchase();

    Element<TextLabel> BeforeDiscountPrice{this, "beforeDiscountPrice"};
    Element<TextLabel> PriceText{this, "priceText"};
    Tap _purchase{this, "purchaseButton", &RemoveAdsForeverBundleDialog::BeginPurchase};
    bool _isPurchasing = false;
};

} // namespace glimmer
