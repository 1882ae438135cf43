#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

/// Offers to restore a broken streak, and answers whether it was. Closed without an answer, it is offered again.
class QuibboStreakDialog final : public Dialog<NoDialogParams, bool> {
public:
    static Task<bool> Display();

private:
    void Show() override;
    Task<> OnAcceptCoins();
    Task<> OnAcceptW2E();
    Task<> OnReject();
    Task<> Answer(bool accepted, int coinCost);

    struct Price : LayoutStates<Price> {
        static constexpr State Coins{"coin"}, Video{"w2e"};
    };

    Switch<Price> ButtonSwitch{this, "buttonSwitch"};
    Element<TextLabel> KeepStreakLabel{this, "keepStreakLabel"};
    Element<TextLabel> StreakAmountLabel{this, "streakAmountLabel"};
    Element<> CoinsButton{this, "coinsButton"};
    Tap _coins{this, "coinsButton", &QuibboStreakDialog::OnAcceptCoins};
    Tap _video{this, "videoButton", &QuibboStreakDialog::OnAcceptW2E};
    Tap _reject{this, "rejectButton", &QuibboStreakDialog::OnReject};
    int _coinCost = 0;
    bool _isAccepting = false;
};

} // namespace glimmer
