#pragma once

#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"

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

    Element<StateSwitch> variantStateSwitch{this, "variantStateSwitch"};
    Element<TextLabel> costLabel{this, "costLabel"};
    Element<StateSwitch> costStateSwitch{this, "costStateSwitch"};
    Tap _buy{this, "buyButton", &ExtraLetterPowerupDialog::OnBuyClicked};
    int cost = 0;
};

} // namespace glimmer
