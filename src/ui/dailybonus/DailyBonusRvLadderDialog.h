#pragma once

#include "common/DateTime.h"
#include "engine/core/Task.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/framework/BaseDialog.h"

namespace glimmer {

class DailyBonusRvLadderDialog;

/// The free reward, or one rung of the ladder.
class DailyBonusRvLadderItem final : public Behaviour {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Active{"active"}, Cooldown{"cooldown"}, Current{"current"}, Claimed{"claimed"},
            Next{"next"};
    };
    struct Place : LayoutStates<Place> {
        static constexpr State Last{"last"}, NotLast{"not_last"};
    };

    /// `rewardIndex` is -1 for the free reward.
    void Init(DailyBonusRvLadderDialog& containingDialog, const game::Grant& grant, int rewardIndex);
    int RewardIndex() const { return _rewardIndex; }
    const game::Grant& Reward() const { return _grant; }

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Switch<Place> LastItemStateSwitch{this, "lastItemStateSwitch", Presence::Optional};

private:
    void OnClicked();

    Element<> RewardIcon{this, "rewardIcon"};
    Element<TextLabel> RewardAmountLabel{this, "rewardAmountLabel"};
    Tap _itemButton{this, "itemButton", &DailyBonusRvLadderItem::OnClicked};

    Ref<DailyBonusRvLadderDialog> _containingDialog;
    game::Grant _grant;
    int _rewardIndex = -1;
};

struct DailyBonusRvLadderDialogParams {
    int EntityTemplateId = 0;
};

/// A free reward on a cooldown, and a ladder of rewards, each rung claimed with a video, that starts again a fixed
/// time after its first rung was claimed. It answers true when it closes.
class DailyBonusRvLadderDialog final : public Dialog<DailyBonusRvLadderDialogParams, bool> {
public:
    static constexpr char Layout[] = "UI/Dialogs/DailyBonus/DailyBonusRvLadderDialog";

    static Task<bool> Display(int entityTemplateId);

    void OnItemSelected(int index);
    void Close() override;

private:
    void Show() override;
    void Update() override;
    void SetupItems();
    void UpdateItems();
    void UpdateFreeItem();
    void UpdateRvLadderItems();
    Task<> BeginClaim(int index);
    Task<> ResetLadder();

    Element<DailyBonusRvLadderItem> FreeItem{this, "freeItem"};
    Element<TextLabel> FreeItemTimer{this, "freeItemTimer"};
    Element<> FreeItemTimerContainer{this, "freeItemTimerContainer"};
    Element<TextLabel> RvLadderTimer{this, "rvLadderTimer"};
    Element<> RvLadderTimerContainer{this, "rvLadderTimerContainer"};
    Template ItemTemplate{this, "itemTemplate"};
    Element<> ItemContainer{this, "itemContainer"};

    std::vector<Ref<DailyBonusRvLadderItem>> _rvLadderItems;
    bool _isFreeItemOnCooldown = false;
    DateTime _freeItemAvailableAt;
    bool _isRvLadderOnCooldown = false;
    DateTime _rvLadderResetsAt;
    /// One claim at a time: a second tap while a video or a claim runs is ignored.
    bool _isClaiming = false;
};

} // namespace glimmer
