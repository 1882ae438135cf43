#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/GamePresenter.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

struct DailyChallengeKeepStreakDialogParameters {
    int winStreak = 0;
};

/// Offered before today's daily challenge when a missed day has broken the daily streak: keep it for gems, or for a
/// video when that is allowed. It spends nothing itself; the start of the day pays, unless a video did. It answers
/// whether the streak is kept, and how. Whether it offers the video follows the videos while it shows.
class DailyChallengeKeepStreakDialog final : public Dialog<DailyChallengeKeepStreakDialogParameters, StreakKept> {
public:
    static Task<StreakKept> Display(int streak);

    /// How many days after the streak's next one the next gold chest comes: 0 when that very day gives it. Empty when
    /// no day of the reward cycle does.
    static std::optional<int> DaysToGoldChest(int winStreak);

    void Close() override;

private:
    void Show() override;
    void Update() override;
    void OnEscapePressed() override;
    void OnCloseClicked() override;
    void RenderPayment();
    void OnBuyClicked();
    Task<> OnRvClicked();
    int Cost() const;

    struct Form : LayoutStates<Form> {
        static constexpr State Plain{"no_meta"}, Calendar{"meta"};
    };

    Switch<Form> metaSwitch{this, "metaSwitch"};
    Elements<TextLabel> streakText{this, "streakText"};
    Elements<TextLabel> coinCostText{this, "coinCostText"};
    Element<> coinButtonContainer{this, "coinButtonContainer"};
    Element<> rvButtonContainer{this, "rvButtonContainer"};
    Elements<TextLabel> daysAwayText{this, "daysAwayText"};
    Tap _buy{this, "buyButton", &DailyChallengeKeepStreakDialog::OnBuyClicked};
    Tap _video{this, "videoButton", &DailyChallengeKeepStreakDialog::OnRvClicked};
    Tap _decline{this, "declineButton", &DailyChallengeKeepStreakDialog::OnCloseClicked};
    Ticker _videoTicker{0.5s};
    bool _isWatching = false;
};

} // namespace glimmer
