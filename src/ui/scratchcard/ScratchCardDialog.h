#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "schema/minigame_content.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/scratchcard/ScratchSurface.h"

#include <optional>
#include <vector>

namespace glimmer {

/// One cell under the cover: a reward's amount and icon, lit up when it is the prize.
class ScratchCardItemUI final : public Behaviour {
public:
    void Setup(const game::ScratchCardReward& reward);
    void ShowWinningVisuals() { WinningVisuals->SetActive(true); }
    bool IsWinning() const { return WinningVisuals->ActiveSelf(); }

private:
    Element<TextLabel> AmountText{this, "amountText"};
    Element<> RewardIcon{this, "rewardIcon", Presence::Optional};
    Element<> WinningVisuals{this, "winningVisuals"};
};

/// A card of rewards under a cover. A rewarded video pays for it, the claim draws the prize and grants it, its cells
/// are laid out under the cover, and only then can the cover be scratched. Once nearly all of it is gone the prize's
/// cells light up, what was granted flies up and the card closes.
class ScratchCardDialog final : public Dialog<int, bool> {
public:
    static Task<bool> Display(int entityTemplateId) {
        return Open({"UI/Dialogs/ScratchCardDialog"}, entityTemplateId, true);
    }

    void OnScratchingProgress(float progress);
    void OnEscapePressed() override;

    /// For the gallery and tests: the cells laid out so far and those that show the prize.
    const std::vector<Ref<ScratchCardItemUI>>& Cells() const { return _cells; }
    const std::vector<Ref<ScratchCardItemUI>>& WinningPrizeItems() const { return _winningPrizeItems; }
    ScratchSurface& Surface() const { return *ScratchCardManager; }
    /// The prize that the claim drew; null before the claim, and for a card without rewards.
    const game::ScratchCardReward* WinningReward() const {
        return _winningReward ? &Config().rewards(*_winningReward) : nullptr;
    }

private:
    void Show() override;
    void OnCloseClicked() override;
    const game::ScratchCardComponent& Config() const;
    Task<> AddAllDisplayRewards();
    void OnScratchCardButtonClick();
    Task<> OnScratchButtonClickAsync();
    Task<> OnScratchingCompletedAsync();

    Element<ScratchSurface> ScratchCardManager{this, "scratchCardManager"};
    Element<> GridContainer{this, "gridContainer"};
    Element<> CloseButtonObject{this, "closeButtonObject"};
    Element<> ClaimButtonObject{this, "claimButtonObject"};
    Tap _claim{this, "claimButton", &ScratchCardDialog::OnScratchCardButtonClick};

    std::optional<int> _winningReward;
    std::vector<game::Grant> _claimCommandGrantResults;
    bool _scratchingCompleted = false;
    bool _isClaiming = false;
    bool _claimed = false;
    std::vector<Ref<ScratchCardItemUI>> _cells;
    std::vector<Ref<ScratchCardItemUI>> _winningPrizeItems;
};

} // namespace glimmer
