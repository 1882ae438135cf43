#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "monetization/xpromo/XPromo.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmer {

/// Keeps the cross-promotions that discovery delivers, and picks the one to offer.
class XPromoManager final : public Object {
public:
    /// Keeps discovery's text for `OnPlayerLoaded`: rewards are resolved against the player's content.
    void Init(std::string rawJson);
    /// Keeps the promotions that are live at this moment, in delivery order.
    void OnPlayerLoaded();

    /// The first promotion that may be shown now: live, in the player's country, its requirements met, its reward not
    /// yet claimed and its cooldown since the last impression over. Nothing while the feature is locked.
    std::optional<XPromo> GetXPromo() const;

    /// Shows the promotion's dialog, and answers whether the player accepted.
    Task<bool> Display(XPromo promotion);

    const std::vector<XPromo>& All() const { return _allXpromos; }

private:
    std::string _rawJson;
    std::vector<XPromo> _allXpromos;
};

/// What the manager asks of the views. They fill it at start-up.
class XPromoPresenter : public Object {
public:
    /// The cross-promotion dialog: records the impression, and on acceptance claims the reward and opens the link.
    /// Answers whether the player accepted.
    virtual Task<bool> ShowXPromo(XPromo promotion) = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::XPromoManager> XPromo{"XPromo"};
inline Slot<glimmer::XPromoPresenter> XPromoPresenter{"XPromoPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
