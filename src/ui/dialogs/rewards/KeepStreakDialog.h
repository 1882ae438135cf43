#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

struct KeepStreakDialogParameters {
    int WinStreak = 0;
};

/// Offers a broken win streak back, for gems or a video. It answers whether the streak was kept. Which of the two it
/// offers follows the videos while it shows.
class KeepStreakDialog final : public Dialog<KeepStreakDialogParameters, bool> {
public:
    static Task<bool> Display(int winStreak);

    void Close() override;

private:
    void Show() override;
    void Update() override;
    void OnEscapePressed() override;
    void OnCloseClicked() override;
    void RenderPayment();
    Task<> OnBuyClicked();
    Task<> OnRvClicked();

    /// By the band of the streak, which the tuning names.
    Element<StateSwitch> StreakSwitch{this, "streakSwitch"};
    Element<TextLabel> StreakText{this, "streakText"};
    Element<TextLabel> CoinCostText{this, "coinCostText"};
    Element<> CoinButtonContainer{this, "buyButton"};
    Element<> Video{this, "video"};
    Tap _buy{this, "buyButton", &KeepStreakDialog::OnBuyClicked};
    Tap _video{this, "videoButton", &KeepStreakDialog::OnRvClicked};
    Tap _decline{this, "declineButton", &KeepStreakDialog::OnCloseClicked};

    Ticker _videoTicker{0.5s};
    int _price = 0;
    bool _isWatching = false;
    bool _isPaying = false;
};

} // namespace glimmer
