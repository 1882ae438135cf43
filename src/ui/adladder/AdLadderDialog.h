#pragma once

#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/templates.pb.h"
#include "ui/framework/BaseDialog.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/lists/ScrollingListView.h"
#include "ui/widgets/rewards/RewardLineItem.h"

namespace glimmer {

struct AdLadderDialogParams {
    int AdLadderEtid = 0;
};

/// The tiers of an ad ladder, one rung each: those claimed in the current run, the next one, and those above it. The
/// next rung is claimed at once when it is free, else after a rewarded video; no other rung can be claimed. It
/// counts down to the end of the run, and answers whether anything was claimed while it was open.
class AdLadderDialog final : public Dialog<AdLadderDialogParams, bool> {
public:
    static Task<bool> Display(int ladderEtid);

    /// Claims the rung of that index if it is the next one and no claim is under way. True when it paid.
    Task<bool> BeginAdWatch(int tierIndex);
    /// Shows the timer and the rungs again from the player's state as it is now.
    void Redraw();

private:
    void Show() override;
    void Update() override;
    void Close() override;

    /// The next rung of the run, as the player's state has it now.
    int CurrentTier() const;
    void RenderTierContents();
    void UpdateTimer();
    /// Claims the run's next rung, and flies up what the claim paid.
    Task<> RewardAdLadderTier();
    void FlyUp(const game::AdLadderTier& tier);

    Element<ScrollingListView> LadderContents{this, "ladderContents"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};

    int _ladderEtid = 0;
    game::AdLadderComponent _config;
    /// The last rendering showed claimed rungs of a live run.
    bool _hadAClaim = false;
    bool _isClaiming = false;
    bool _claimedAny = false;
    Ticker _ticker{std::chrono::milliseconds(500)};
};

struct AdLadderCellData : ListCellData {
    bool HasGranted = false;
    bool IsUnlocked = false;
    bool IsFree = false;
    std::vector<game::Grant> Grants;
    int TierNum = 0;
    Ref<AdLadderDialog> ContainingDialog;
};

/// One rung: locked, next or claimed, free or for a video, with its rewards.
class AdLadderCell final : public ListCellItem {
    void OnNewDataReceived() override;
    Task<> OnWatchAdClicked();

    struct Cost : LayoutStates<Cost> {
        static constexpr State Free{"free"}, Video{"w2e"};
    };

    Elements<TextLabel> RankLabels{this, "rankLabels"};
    Element<> LockedBackground{this, "lockedBackground"};
    Element<> GrantedBackground{this, "grantedBackground"};
    Element<> ActiveBackground{this, "activeBackground"};
    Switch<Cost> CostSwitch{this, "costSwitch"};
    Elements<RewardLineItem> Rewards{this, "rewards"};
    Tap _watch{this, "watchButton", &AdLadderCell::OnWatchAdClicked};
    int _shownTier = -1;
};

} // namespace glimmer
