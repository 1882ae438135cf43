#pragma once

#include "base/TimeFormat.h"
#include "common/DateTime.h"
#include "engine/animation/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/grants.pb.h"
#include "ui/lobby/carousel/CarouselScroller.h"

#include <functional>
#include <optional>
#include <vector>

namespace glimmer {

/// The countdown to the window's end and the pickaxes in hand, for the temple's entry points. Once the window has
/// ended, or every door is open, it asks its host to refresh, which hides it.
class TempleCountdown {
public:
    void Setup();
    /// Call each frame. Answers false once it has asked for the refresh.
    bool Update(TextLabel& timerLabel, TextLabel& pickaxeLabel, const std::function<void()>& onRefreshNeeded);
    /// On showing: with every door open, the host must refresh.
    static void CheckFinished(const std::function<void()>& onRefreshNeeded);

private:
    bool _updateTimer = false;
    DateTime _timer;
    StringUtils::CountdownMemo _timerText;
    std::optional<int> _pickaxesShown;
};

/// The temple's button on the home tab.
class TempleHudButton final : public Behaviour {
public:
    void Setup();
    std::function<void()> OnRefreshNeeded;

private:
    void OnEnable() override;
    void Update() override;
    void OnPlayClicked();

    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<TextLabel> PickaxeLabel{this, "pickaxeLabel"};
    Tap _button{this, "button", &TempleHudButton::OnPlayClicked};
    TempleCountdown _countdown;
};

/// The temple in the lobby's carousel.
class TempleCarouselItem final : public CarouselScrollerItem {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;

private:
    void OnEnable() override;
    void Update() override;
    void OnPlayClicked();

    Element<TextLabel> TimerLabel{this, "timerLabel"};
    Element<TextLabel> PickaxeLabel{this, "pickaxeLabel"};
    Tap _play{this, "playButton", &TempleCarouselItem::OnPlayClicked};
    TempleCountdown _countdown;
};

/// A door's art with its animations. The open animation raises "DoorFinished", "ChestStart" and "ChestFinished" in
/// that order, the out animation "OutFinished". Each showing starts from the first state.
class TempleDoorUI final : public Behaviour {
public:
    void PlayInAnim();
    void PlayOpenAnim();
    void PlayOutAnim();
    Task<bool> WaitForDoorFinished() const { return _doorFinishedPromise.GetTask(); }
    Task<bool> WaitForChestStart() const { return _chestStartPromise.GetTask(); }
    Task<bool> WaitForChestFinished() const { return _chestFinishedPromise.GetTask(); }
    Task<bool> WaitForOutFinished() const { return _outFinishedPromise.GetTask(); }

    void AnimEvent_DoorFinished() { _doorFinishedPromise.TrySetResult(true); }
    void AnimEvent_ChestStart() { _chestStartPromise.TrySetResult(true); }
    void AnimEvent_ChestFinished() { _chestFinishedPromise.TrySetResult(true); }
    void AnimEvent_OutFinished() { _outFinishedPromise.TrySetResult(true); }

    /// The chest's layer, which the screen raises above the rest while it opens.
    Element<> Chest{this, "chest"};

private:
    void Awake() override;
    void OnAnimationEvent(const std::string& name);

    Element<glimmer::Animator> DoorAnimator{this, "animator"};
    Promise<bool> _doorFinishedPromise;
    Promise<bool> _chestStartPromise;
    Promise<bool> _chestFinishedPromise;
    Promise<bool> _outFinishedPromise;
};

/// A door's chest in the row of chests.
class TempleChestUI final : public Behaviour {
public:
    struct Look : LayoutStates<Look> {
        static constexpr State Opened{"opened"}, Closed{"closed"}, Current{"current"};
    };

    void SetOpened() { StateSwitch.Set(Look::Opened); }
    void SetClosed() { StateSwitch.Set(Look::Closed); }
    void SetCurrent() { StateSwitch.Set(Look::Current); }
    /// Opens it and shows the grants in the chest overlay; finishes when that closes.
    Task<> PlayOpenAnim(std::vector<game::Grant> grants);
    std::string ChestType() const { return Setting<std::string>("chestType", "wood"); }
    bool Is(Look::State state) const { return StateSwitch.Is(state); }

private:
    Switch<Look> StateSwitch{this, "stateSwitch"};
};

/// The pickaxe that swings at a tile. Its swing finishes at the blow, not at the end of the clip.
class TemplePickaxe final : public Behaviour {
public:
    Task<bool> PlayAnim();
    void AnimEvent_PickaxeHit();

private:
    void Awake() override;

    Element<glimmer::Animator> Anim{this, "anim"};
    std::optional<Promise<bool>> _promise;
};

} // namespace glimmer
