#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/StateSwitch.h"
#include "ui/shop/ShopItemViews.h"

namespace glimmer {

/// The shop's row of chests: one for a video, with a cool-down, one for gems, and under "roulette_shop" a spin of
/// the prize wheel for a video.
class ShopChestsView final : public ShopItemViewBase {
public:
    void Render(ShopViewItem item) override;
    void Refresh() override { Render(ViewItem); }

private:
    struct Timer : LayoutStates<Timer> {
        static constexpr State Active{"active"}, Cooldown{"cooldown"};
    };

    void Update() override;
    /// The chest buttons shown: 1 or 2.
    int RenderChests(int variant, bool hasPaid);
    /// The spin buttons shown: 0 or 1.
    int RenderRoulette(int variant, bool hasPaid);
    /// Whether the cool-down has just ended.
    static bool TickTimer(TextLabel* label, std::optional<DateTime>& reset);

    Task<> OnRvChestClicked() { return ChestClickedAsync(true); }
    Task<> OnPaidChestClicked() { return ChestClickedAsync(false); }
    Task<> ChestClickedAsync(bool isRv);
    /// Opens the shop's prize wheel, which shows its video and stamps the spin itself.
    Task<> RvRouletteAsync();

    Element<StateSwitch> RvChestTypeSwitch{this, "rvChestTypeSwitch"};
    Switch<Timer> RvChestTimerSwitch{this, "rvChestTimerSwitch"};
    Element<TextLabel> RvCooldownLabel{this, "rvCooldownLabel"};
    Element<> PaidChestContainer{this, "paidChestContainer"};
    Element<StateSwitch> PaidChestTypeSwitch{this, "paidChestTypeSwitch"};
    Element<Button> PaidChestButton{this, "paidChestButton"};
    Element<TextLabel> PaidChestCostLabel{this, "paidChestCostLabel"};
    Element<> RvRouletteContainer{this, "rvRouletteContainer"};
    Switch<Timer> RvRouletteTimerSwitch{this, "rvRouletteTimerSwitch"};
    Element<TextLabel> RvRouletteCooldownLabel{this, "rvRouletteCooldownLabel"};
    Elements<> ButtonRects{this, "buttonRects"};
    Tap _rvChest{this, "rvChestButton", &ShopChestsView::OnRvChestClicked};
    Tap _paidChest{this, "paidChestButton", &ShopChestsView::OnPaidChestClicked};
    Tap _rvRoulette{this, "rvRouletteButton", &ShopChestsView::RvRouletteAsync};

    double _lastTick = -1;
    std::optional<DateTime> _rvChestReset;
    std::optional<DateTime> _rvRouletteReset;
    bool _isClicking = false;
    bool _isWheelOpen = false;
};

} // namespace glimmer
