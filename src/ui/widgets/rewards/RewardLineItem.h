#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class Grant;
}

namespace glimmer {

/// One reward as a line of a list: its icon, its quantity, and badges for a discount and for how long it lasts.
class RewardLineItem final : public Behaviour {
public:
    /// Null hides the line. A loot table is shown by its largest grant.
    void Render(const game::Grant* grant);
    /// False for a kind of grant that it does not know.
    bool RenderGrant(const game::Grant& grant);
    void CleanUp();

private:
    void RenderLootTableGrant(const game::Grant& grant);
    void ShowResource(const game::Grant& grant, int amount);
    void ShowTimer(const game::Grant& grant);

    Element<> Container{this, "container"};
    Element<TextLabel> QuantityLabel{this, "quantityLabel"};
    Element<> IconContainer{this, "iconContainer", Presence::Optional};
    Element<> DiscountContainer{this, "discountContainer", Presence::Optional};
    Element<TextLabel> DiscountLabel{this, "discountLabel", Presence::Optional};
    Element<> TimerContainer{this, "timerContainer", Presence::Optional};
    Element<TextLabel> TimerLabel{this, "timerLabel", Presence::Optional};
};

} // namespace glimmer
