#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"

namespace glimmer {

/// One reward as a card: `RewardItem.qml`. `RewardItems.qml` is a row of them.
class ChestOpenedRewardItem final : public Behaviour {
public:
    /// Shows the grants that can be shown, in as many items as there are, and hides the other items.
    static void PopulateItemsFromGrants(std::span<ChestOpenedRewardItem* const> items,
                                        std::span<const game::Grant> grants, bool includeAmtX);

    /// False for a kind of grant that it does not show. `includeAmtX` writes "x5" instead of "5".
    bool Render(const game::Grant& grant, bool includeAmtX);
    void ToggleAmountText(bool on);

    // Where flights start and end.
    Element<> IconRt{this, "icon", Presence::Optional};
    Element<TextLabel> AmountText{this, "amountText", Presence::Optional};

private:
    void ShowAmount(const std::string& text);
    /// The resource's icon, and its name for the quantity shown; a range or a discount names it in the plural.
    void ShowResource(const game::Grant& grant, int64_t quantity = 2);
    void ShowTimeLimit(const game::Grant& grant);

    Element<TextLabel> HeaderText{this, "headerText", Presence::Optional};
    Element<> DiscountContainer{this, "discountContainer", Presence::Optional};
    Element<TextLabel> DiscountText{this, "discountText", Presence::Optional};
    Element<> NormalBackground{this, "normalBackground", Presence::Optional};
    Element<> TimeLimitedBackground{this, "timeLimitedBackground", Presence::Optional};
    Element<> TimerContainer{this, "timerContainer", Presence::Optional};
    Element<TextLabel> TimerText{this, "timerText", Presence::Optional};
};

} // namespace glimmer
