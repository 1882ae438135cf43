#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/minigame_content.pb.h"
#include "schema/model_events.pb.h"

#include <functional>
#include <optional>
#include <vector>

namespace glimmer {

class PrizeWheelItemUI;

/// The wheel itself: a disc of prize wedges that turns under a fixed pointer at the top. It never chooses a prize: a
/// spin asks `SpinPrizeWheelCommand`, whose model event names the winning slot, and the disc turns to it. When the
/// disc stops, the prize is granted unless the layout sets `skipAutoGrant`, for dialogs that pay on a claim.
///
/// Angles are degrees, counter-clockwise: the wedge of slot p of n sits 360 * (p + rotationItemOffset) / n degrees
/// clockwise from the top, and the disc turned by that angle brings it under the pointer.
class PrizeWheel final : public Behaviour {
public:
    /// Told the won grant and its chest type as soon as the spin's result is known, before the disc stops.
    std::function<void(const game::Grant& grant, const std::string& chestType)> OnGrantPicked;

    /// Lays the wheel out for the active player now and draws its wedges.
    void Setup(int prizeWheelEtid);

    /// Spins once. A zero template means nothing forced, or nothing to avoid. Answers the won slot once the disc has
    /// stopped; none at once while another spin runs, and none when the wheel has no prize to land on. A spin that
    /// was paid for keeps its prize saved until the dialog settles it (`SettlePrizeWheelPrizeCommand`).
    Task<std::optional<game::PrizeWheelItem>> Spin(int forcePrizeEtid = 0, int forcePrizeAmount = 0,
                                                   int avoidPrizeEtid = 0, int avoidQty = 0, bool keepPrize = false);

    /// Turns the disc at once so that the first wedge that carries the grant is under the pointer.
    void SetArrowOnGrant(const game::Grant& grant);

    /// The first slot whose grant has that subject and amount.
    const game::PrizeWheelItem* GetItemWithGrant(const game::Grant& grant) const;
    /// Its `item_id`; "none" without a grant, "unknown" when no slot matches.
    std::string GetItemIdWithGrant(const game::Grant* grant) const;

    /// The angle at which the disc stops with that slot under the pointer, before whole turns.
    float AngleOf(int position) const;

    static float EaseOut(float t);

    /// A paid spin of this wheel saved its prize, which nothing has granted or given up yet.
    bool HoldsSavedPrize() const;

    const std::vector<game::PrizeWheelItem>& PrizeItems() const { return _prizeItems; }
    bool IsSpinning() const { return _isSpinning; }
    int PrizeWheelEtid() const { return _prizeWheelEtid; }
    float DiscRotation() const;

    bool SkipAutoGrant = false;
    bool PlaySound = true;

private:
    void Awake() override;
    void Update() override;

    void OnRewardGranted(const game::PrizeWheelRewardGrantedModelEvent& granted);
    void AddWedge(int position);
    void AddDivider(int position);
    void SetDiscRotation(float degrees);
    void FinishSpin();

    Element<> WedgeContainer{this, "wedgeContainer"};
    Element<> JackpotContainer{this, "jackpotContainer", Presence::Optional};
    Element<> Arrow{this, "arrow"};
    Element<TextLabel> DebugLabel{this, "debugLabel", Presence::Optional};
    /// A line between two wedges, drawn once for each slot.
    Template DividerTemplate{this, "dividerTemplate", Presence::Optional};

    int _prizeWheelEtid = 0;
    std::vector<game::PrizeWheelItem> _prizeItems;
    std::vector<Ref<PrizeWheelItemUI>> _prizeWheelItemUIs;
    std::vector<Ref<GameObject>> _dividers;
    /// The slot that `makeJackpotFirst` exchanged with slot 0, or 0. The spin command's slots are in content order,
    /// so its winning slot goes through the same exchange before it names a wedge.
    int _jackpotSwap = 0;

    bool _isSpinning = false;
    /// A spin command of this wheel is under way, so the next prize event is its answer.
    bool _awaitingResult = false;
    std::optional<Promise<std::optional<game::PrizeWheelItem>>> _spinTaskCompletionSource;

    // The running animation.
    bool _animating = false;
    int _targetPosition = 0;
    float _startAngle = 0;
    float _endAngle = 0;
    float _elapsed = 0;
    bool _arrowSettling = false;
    Tween _wobble;
};

/// The view of one wedge: the prize's icon and amount, a timer for a prize that expires, and its chest.
class PrizeWheelItemUI final : public Behaviour {
public:
    void Setup(const game::PrizeWheelItem& prizeWheelItem);

private:
    Element<TextLabel> AmountText{this, "amountText", Presence::Optional};
    Element<> ItemIcon{this, "itemIcon", Presence::Optional};
    Element<TextLabel> TimerLabel{this, "timerLabel", Presence::Optional};
    Element<StateSwitch> ChestSwitch{this, "chestSwitch", Presence::Optional};
};

} // namespace glimmer
