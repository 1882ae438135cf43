#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class EntityTemplate;
}

namespace glimmer {

/// Offers a subscription again to a player whose subscription has ended: its price, its terms and a button that buys
/// it. A prompt of its own on the system canvas, outside the dialog stack; a failed purchase leaves it open.
class RenewSubscriptionDialog final : public Behaviour {
public:
    /// True when the offered subscription was bought, false when the prompt was closed.
    static Task<bool> Begin(const game::EntityTemplate& subscriptionToOffer);

    /// Answers false, unless it has answered already, and goes.
    void Close();

private:
    Task<bool> Init(const game::EntityTemplate& subscriptionToOffer);
    void OnCreateAccountSkipClicked();
    Task<> Buy();
    void OnIdentityEstablished();
    /// A plan that becomes the player's while the prompt shows, bought on another path (a purchase that the store
    /// redelivers, another device), leaves nothing to sign up for: the prompt goes, answering that it bought nothing.
    /// Its own purchase answers for itself.
    void OnSubscriptionStatusChanged(bool active);
    void OnDestroy() override;

    Element<TextLabel> PromotionDurationTextLabel{this, "promotionDurationTextLabel"};
    Element<TextLabel> DisclaimerTextLabel{this, "disclaimerTextLabel"};
    Element<> DisclaimerSection{this, "disclaimerSection"};
    Tap _subscribe{this, "subscribeButton", &RenewSubscriptionDialog::OnCreateAccountSkipClicked};
    Tap _close{this, "closeButton", &RenewSubscriptionDialog::Close};

    Promise<bool> _promise;
    int _offeredSubscription = 0;
    bool _isBuying = false;
};

} // namespace glimmer
