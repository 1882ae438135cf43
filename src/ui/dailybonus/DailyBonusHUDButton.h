#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace glimmer {

/// The lobby's button of one daily bonus: shown while the bonus is unlocked, with its state, the rewards to collect
/// and the time until the next; a tap opens the bonus's dialog, or says how long to wait.
class DailyBonusHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/DailyBonus/DailyBonusHUDButton";
    static constexpr float TickSeconds = 0.5f;

    struct Look : LayoutStates<Look> {
        static constexpr State Free{"free"}, Claimable{"claimable"}, Cooldown{"cooldown"};
    };

    /// Binds the bonus, hides the button, then renders it.
    void Init(int entityTemplateId, bool shouldShow);
    void Render(bool shouldShow);
    std::string GetTimeDisplayShort() const;
    std::string GetTimeDisplayLong() const;
    bool IsShown() const { return Body->ActiveSelf(); }

private:
    void Update() override;
    void OnClick();
    void Open();

    /// What shows; the button's own item stays active, so that it keeps rendering itself.
    Element<> Body{this, "body"};
    Switch<Look> StateSwitch{this, "stateSwitch"};
    Element<> ActiveState{this, "activeState"};
    Element<> InactiveState{this, "inactiveState"};
    Element<TextLabel> BadgeLabel{this, "badgeLabel"};
    Element<TextLabel> CollectInLabel{this, "collectInLabel"};
    Tap _tap{this, "button", &DailyBonusHUDButton::OnClick};

    int _entityTemplateId = 0;
    bool _shouldShow = false;
    bool _hasLoggedEligible = false;
    double _lastTick = 0;
};

} // namespace glimmer
