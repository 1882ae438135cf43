#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Task.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/widgets/ProgressBar.h"

namespace glimmer {

/// The piggy bank's pill on the home tab: how full it is, and "full" once it is. A tap opens the bank.
class PiggyBankHUDButton final : public Behaviour {
public:
    /// While the feature is unlocked and a bank can be bound.
    static bool CanShow();

    void Setup();
    void Render() { Setup(); }

private:
    void Awake() override;
    void OnClicked();

    struct Fill : LayoutStates<Fill> {
        static constexpr State Filling{"default"}, Full{"full"};
    };

    Element<glimmer::ProgressBar> FillBar{this, "progressBar"};
    Element<TextLabel> CoinAmountText{this, "coinAmountText"};
    Switch<Fill> StateSwitch{this, "stateSwitch"};
    Tap _button{this, "button", &PiggyBankHUDButton::OnClicked};
};

/// The piggy bank in the lobby's carousel, with the wins still needed to fill it.
class PiggyBankCarouselItem final : public CarouselScrollerItem {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;

private:
    void Awake() override;
    void Render();
    void OnClicked();

    struct Bank : LayoutStates<Bank> {
        static constexpr State Ready{"open"}, Filling{"default"};
    };

    Element<glimmer::ProgressBar> FillBar{this, "progressBar"};
    Element<TextLabel> CoinAmountText{this, "coinAmountText"};
    Switch<Bank> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> BodyText{this, "bodyText"};
    Tap _card{this, "card", &PiggyBankCarouselItem::OnClicked};
};

/// Shows the bank's tier, 1 to 3, and whether it is full, wherever a layout puts it.
class PiggyBankStateSwitch final : public Behaviour {
public:
    void Setup();

private:
    void Awake() override;
    void OnEnable() override { Setup(); }

    Element<StateSwitch> TierSwitch{this, "stateSwitch"};
};

/// What the match end plays after a win has filled the bank: the amount dropped in, and the pig filling or full.
class PiggyBankCelebrationAnimation final : public Behaviour {
public:
    /// Completes with true when the animation has played.
    Task<bool> Play();

private:
    void Awake() override;
    void OnAnimationFinished(const std::string& event);

    Element<TextLabel> AmountLabel{this, "amountLabel"};
    Element<Animator> PigAnimator{this, "pigAnimator"};
    Promise<bool> _promise;
};

} // namespace glimmer
