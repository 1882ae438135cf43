#pragma once

#include "common/DateTime.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/shop/ShopDialog.h"
#include "ui/widgets/tabs/TabContent.h"

namespace glimmer {

class Player;

/// The lobby's shop tab, which the shop dialog fills.
class ShopTabContent final : public BaseHomeTabContent, public SourcedTabContent {
public:
    static constexpr char kShopBadgeClearFlag[] = "shop_badge_clear";

    void Display() override;
    /// The click of the tab's button: under "small_shop" the small shop comes first, and the tab only when it asks
    /// for more offers.
    static Task<> OpenFromBar(Ref<TabButton> button);

private:
    void OnBackButtonClick();

    Element<ShopDialog> EmbeddedShopDialog{this, "embeddedShopDialog"};
    /// For when the bar has no button for this tab.
    Element<> BackButton{this, "shopBackButton"};
    Tap _back{this, "shopBackButton", &ShopTabContent::OnBackButtonClick};
};

/// The tab's badge announces the shop's free chest.
bool HasShopBadge(const Player& player, DateTime now);

} // namespace glimmer
