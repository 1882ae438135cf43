#pragma once

#include "common/DateTime.h"
#include "engine/animation/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "schema/minigame_content.pb.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/widgets/rewards/ShopBundleSingleItem.h"

#include <functional>

// The pieces that the pick-a-prize board and its dialogs share.

namespace glimmer {

/// The looks of a pick button or card by its stage.
struct PickPrizeCardLook : LayoutStates<PickPrizeCardLook> {
    static constexpr State Normal{"normal"}, Jackpot{"jackpot"}, NormalPressed{"normal-pressed"},
        JackpotPressed{"jackpot-pressed"}, Exclusive{"exclusive"};
};

/// The gentle pulse of a card waiting to be picked, in one of two phases so that neighbours pulse against each other.
class PickPrizeIdlePulse {
public:
    void Start(GameObject& target, bool dir, float duration, float scale1, float scale2);
    void Stop();

private:
    Tween _loop;
};

/// A face-down card of the board's row.
class PickPrizeButtonItem final : public Behaviour {
public:
    void Setup(const game::PickPrizeStage& stage) { SetState(stage, false); }
    void SetState(const game::PickPrizeStage& stage, bool pressed);
    void StartIdleAnim(bool dir);
    void StopIdleAnim() { _idle.Stop(); }
    Task<> PlayResetAnim();

    int Index = 0;
    std::function<void(int)> OnSelected;

private:
    void OnClicked();

    Switch<PickPrizeCardLook> StateSwitch{this, "stateSwitch"};
    Tap _button{this, "button", &PickPrizeButtonItem::OnClicked};
    PickPrizeIdlePulse _idle;
};

/// One prize: where it flies from a card and where it is listed with its running total.
class PickPrizeRewardItem final : public Behaviour {
public:
    void Setup(const game::Grant& reward);
    void AddAmount(int amount);

    game::Grant Grant;
    Element<> Marker{this, "marker"};
    Element<> Content{this, "content"};
    Element<TextLabel> RewardAmount{this, "rewardAmount"};

private:
    void SetIcon(const game::Grant& reward);
    void ShowAmount();

    Element<> Icon{this, "icon"};
    Element<> TileIcon{this, "tileIcon"};
};

/// A jackpot's prize along a reward path or on a stage.
class PickPrizeRewardPathItem final : public Behaviour {
public:
    void Setup(const game::Grant& grant, bool asIcon);
    /// The 1-based stage it belongs to.
    int Stage() const { return Setting<int>("stage", 0); }

private:
    void SetTileIcon(int tileEtid);

    /// The prize's picture: "tile", or one named after the prize's template.
    Element<StateSwitch> PrizeLook{this, "prizeLook"};
    Element<TextLabel> AmtLabel{this, "amtLabel"};
    Element<> Icon{this, "icon"};
    Element<> TileIcon{this, "tileIcon"};
};

/// The jackpots ahead of a run, and with `showProgress` the stage that it has reached.
class PickPrizeRewardPath final : public Behaviour {
public:
    void Setup(bool next);

private:
    Elements<PickPrizeRewardPathItem> JackpotInfos{this, "jackpotInfos"};
    Element<> Progress{this, "progress", Presence::Optional};
    Element<TextLabel> ProgressLabel{this, "progressLabel", Presence::Optional};
    Elements<> ProgressMarkers{this, "progressMarkers", Presence::Optional};
};

/// One rung of the board's ladder.
class PickPrizeStageItem final : public ListCell {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Current{"current"}, Prev{"prev"}, Next{"next"}, CurrentJackpot{"current-jackpot"},
            PrevJackpot{"prev-jackpot"}, NextJackpot{"next-jackpot"};
    };

    /// Shows the stage of that index; the list hands over a cell before it tells the cell its index.
    void Show(int stage) {
        _stage = stage;
        RefreshCellView();
    }
    void RefreshCellView() override;

private:
    int _stage = 0;
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> NumberText{this, "numberText"};
    Element<> JackpotRewardContainer{this, "jackpotRewardContainer"};
    Element<> JackpotRewardCurParent{this, "jackpotRewardCurParent"};
    Elements<PickPrizeRewardPathItem> JackpotRewards{this, "jackpotRewards"};
};

/// A card that turns over in place, with its prize or its loss on the back. The board uses pick buttons instead.
class PickPrizeCardItem final : public Behaviour {
public:
    void Setup(const game::PickPrizeStage& stage);
    void SetGrant(const std::optional<game::Grant>& reward);
    void StartIdleAnim(bool dir);
    void StopIdleAnim() { _idle.Stop(); }
    Task<> PlayPickedAnim(bool wasPicked);
    Task<> PlayRevealAnim();
    Task<> PlayResetAnim();

    int Index = 0;
    std::function<void(int)> OnSelected;

private:
    void OnClicked();

    Element<> Button{this, "button"};
    Element<ShopBundleSingleItem> RewardItem{this, "rewardItem"};
    Element<> PickContainer{this, "pickContainer"};
    Element<> RevealFlash{this, "revealFlash"};
    Element<> RevealContainer{this, "revealContainer"};
    Element<> LostState{this, "lostState"};
    Element<> RewardState{this, "rewardState"};
    Switch<PickPrizeCardLook> StateSwitch{this, "stateSwitch"};
    Tap _buttonTap{this, "button", &PickPrizeCardItem::OnClicked};
    PickPrizeIdlePulse _idle;
    bool _pressable = true;
};

/// Pick-a-prize in the lobby's carousel: play, or the time left of the cool-down.
class PickPrizeCarouselView final : public CarouselScrollerItem {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Play{"play"}, PlayAgain{"play_again"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;

private:
    void Render();
    void Update() override;
    void OnPlayClicked();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Tap _play{this, "playButton", &PickPrizeCarouselView::OnPlayClicked};
    bool _onCooldown = false;
    DateTime _cooldownTimestamp;
};

} // namespace glimmer
