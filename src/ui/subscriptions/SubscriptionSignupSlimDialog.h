#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

namespace glimmer {

/// Offers one subscription product, with its price, the care package and the terms. True when it was bought.
class SubscriptionSignupSlimDialog final : public Dialog<int, bool> {
public:
    static Task<bool> Display(const game::EntityTemplate& subscriptionToOffer);

    void Close() override;

private:
    void Show() override;
    void OnCloseClicked() override;
    /// While the store works on a purchase the prompt stays, so that it answers what the player bought.
    void OnEscapePressed() override;
    void OnCreateAccountSkipClicked();
    /// A plan that becomes the player's while the prompt shows, bought on another path (a purchase that the store
    /// redelivers, another device), leaves nothing to sign up for: the prompt goes, answering that it bought nothing.
    /// Its own purchase answers for itself.
    void OnSubscriptionStatusChanged(bool active);
    Task<> Buy();

    Elements<ShopBundleSingleItem> BundleItems{this, "bundleItems"};
    Element<TextLabel> PromotionDurationTextLabel{this, "promotionDurationTextLabel"};
    Element<TextLabel> DisclaimerTextLabel{this, "disclaimerTextLabel"};
    Element<> DisclaimerSection{this, "disclaimerSection"};
    Tap _subscribe{this, "subscribeButton", &SubscriptionSignupSlimDialog::OnCreateAccountSkipClicked};

    bool _isBuying = false;
};

} // namespace glimmer
