#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Offers an extra letter. It answers whether the player wants it and can pay, and spends nothing itself.
class ExtraLetterPowerupDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();
    static bool IsExtraLetterFree();
    /// In gems; 0 while it is free.
    static int GetExtraLetterCost();

private:
    void Show() override;
    void OnBuyClicked();

    struct Offer : LayoutStates<Offer> {
        static constexpr State Plain{"plain"}, Bargain{"bargain"};
    };
    struct Cost : LayoutStates<Cost> {
        static constexpr State Free{"free"}, Priced{"cost"};
    };

    Switch<Offer> variantStateSwitch{this, "variantStateSwitch"};
    Element<TextLabel> costLabel{this, "costLabel"};
    Switch<Cost> costStateSwitch{this, "costStateSwitch"};
    Tap _buy{this, "buyButton", &ExtraLetterPowerupDialog::OnBuyClicked};
    int cost = 0;
};

} // namespace glimmer
