#pragma once

#include "engine/animation/Tween.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class EntityTemplate;
class ResourceChangedModelEvent;
} // namespace game

namespace glimmer {

/// Shows how much of a resource the player holds, and counts to the new amount when that changes.
class ResourceWidget : public Behaviour {
public:
    /// How long the counter takes to count to a new amount.
    static constexpr float CountUpSeconds = 1;

    /// Grants a resource, saved at once, and flies its icon into the first visible widget of it, which counts it in as
    /// it lands.
    static Task<> GrantRewardWithDoober(int grantEtid, int grantAmount, std::string source);

    void Init(int resourceEtid);
    void Init(const game::EntityTemplate& resource);

    void SetToCurrentValue();
    /// Never shows less than 0.
    void SetAmount(int amount);
    /// From the amount that it shows now.
    void TweenToCurrentValue(float duration);
    void KillTween() { _tween.Kill(); }
    int CurrentRenderedAmount() const { return _currentRenderedAmount; }
    /// Stops following the balance until the widget is shown again, so that a reward about to be flown into another
    /// counter in its place is not counted here first.
    void HoldAmount();
    /// Leaves a granted amount out of the count until `CountWithheld`, for the reward's flight to count up from, and
    /// goes on following every other change of the balance. Never shows more than it shows already, so that the
    /// counter does not step back.
    void Withhold(int grantedAmount);
    /// Counts up to the whole balance, with what was withheld.
    void CountWithheld(float duration = CountUpSeconds);

    /// The collection level's count of rewards to claim.
    void UpdateBadge();

    /// Where doobers fly to.
    Element<> IconRt{this, "icon"};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { UnSubscribe(); }

    virtual void OnCurrencyClicked();
    /// The amount of its own resource changed.
    virtual void OnAmountChanged();
    int CurrentAmount() const;

    Element<TextLabel> CurrencyLabel{this, "currencyLabel"};

private:
    void Subscribe();
    void UnSubscribe();
    void OnResourceChanged(const game::ResourceChangedModelEvent& event);

    Element<> BadgeContainer{this, "badgeContainer", Presence::Optional};
    Element<TextLabel> BadgeLabel{this, "badgeLabel", Presence::Optional};
    Element<> DooberMarker{this, "dooberMarker", Presence::Optional};
    Tap _button{this, "button", &ResourceWidget::OnCurrencyClicked, Presence::Optional};

    std::optional<int> _resourceEtid;
    Tween _tween;
    int _currentRenderedAmount = 0;
    int _withheld = 0;
};

} // namespace glimmer
