#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"

#include <functional>

namespace glimmer {

struct DailyChallengeHintPromptDialogParameters {
    std::function<void()> OnRvCallback;
    std::function<void()> OnPaidCallback;
    /// The hints that videos have given today.
    int NumRvs = 0;
};

/// Offers a hint to a player who is leaving the daily challenge. The callbacks show the video or pay; the dialog
/// answers whether one of them was chosen. Whether it offers the video follows the videos while it shows.
class DailyChallengeHintPromptDialog final : public Dialog<DailyChallengeHintPromptDialogParameters, bool> {
public:
    static Task<bool> Display(int numRvs, std::function<void()> onRvCallback, std::function<void()> onPaidCallback);

private:
    void Show() override;
    void Update() override;
    void RenderHintButtons();
    void OnRvHintClicked();
    void OnPaidHintClicked();
    void OnSurrenderClicked() { Close(); }
    void Close() override;

    struct Form : LayoutStates<Form> {
        static constexpr State Plain{"default"}, Calendar{"meta"};
    };

    Switch<Form> stateSwitch{this, "stateSwitch"};
    Element<> RvHintButton{this, "rvHintButton"};
    Element<> PaidHintButton{this, "paidHintButton"};
    Element<TextLabel> PaidHintCostLabel{this, "paidHintCost"};
    Tap _rv{this, "rvHintTap", &DailyChallengeHintPromptDialog::OnRvHintClicked};
    Tap _paid{this, "paidHintButton", &DailyChallengeHintPromptDialog::OnPaidHintClicked};
    Tap _surrender{this, "surrenderButton", &DailyChallengeHintPromptDialog::OnSurrenderClicked};
    Ticker _videoTicker{0.5s};
    bool _isMeta = false;
    bool _didHint = false;
};

} // namespace glimmer
