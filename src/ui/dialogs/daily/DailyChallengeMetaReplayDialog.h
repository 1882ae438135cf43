#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

struct DailyChallengeMetaReplayDialogParameters {
    /// Runs once the player has taken the replay, before the dialog closes, with the coins that it costs (none after a
    /// video). The dialog spends nothing: the start that it calls takes the coins with the day that it deals, so that a
    /// start that cannot happen costs nothing. Without it the day cannot be replayed.
    std::function<void(int coins)> OnAccept;
    /// Runs after the dialog has closed.
    std::function<void()> OnClose;
    int DayIndex = 0;
};

/// Offers a past day of the calendar again, for a video or for coins, or tells that its attempts are used up. It
/// answers true once closed.
class DailyChallengeMetaReplayDialog final : public Dialog<DailyChallengeMetaReplayDialogParameters, bool> {
public:
    static Task<bool> Display(int dayIndex, std::function<void(int coins)> onAccept = {},
                              std::function<void()> onClose = {});

    static bool IsAttemptLimitReached(int dayIndex);

    void Close() override;

private:
    void Show() override;
    Task<> OnRvClicked();
    void OnPaidClicked();

    struct Text : LayoutStates<Text> {
        static constexpr State Limit{"limit"}, Replay{"replay"}, NoStars{"0stars"};
    };
    struct Replay : LayoutStates<Replay> {
        static constexpr State Limit{"limit"}, Play{"play"};
    };
    struct Price : LayoutStates<Price> {
        static constexpr State Video{"rv"}, Paid{"paid"};
    };

    Switch<Text> TextSwitch{this, "textSwitch"};
    Switch<Replay> ReplayStateSwitch{this, "replayStateSwitch"};
    Switch<Price> ButtonSwitch{this, "buttonSwitch"};
    Elements<> Stars{this, "stars"};
    Element<TextLabel> DayLabel{this, "dayLabel"};
    Element<TextLabel> MonthLabel{this, "monthLabel"};
    Elements<TextLabel> CoinCostLabel{this, "coinCostLabel"};
    Tap _video{this, "videoButton", &DailyChallengeMetaReplayDialog::OnRvClicked};
    Tap _paid{this, "paidButton", &DailyChallengeMetaReplayDialog::OnPaidClicked};

    bool _isAccepting = false;
};

} // namespace glimmer
