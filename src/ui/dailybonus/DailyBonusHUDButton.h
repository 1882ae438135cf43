#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

#include <string>

namespace glimmer {

/// The feature bar's button of one daily bonus: shown while the bonus is unlocked, with its state, the rewards to
/// collect or the time until the next; a tap opens the bonus's dialog, or says how long to wait. The bar renders it
/// after every command and twice a second.
class DailyBonusHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/DailyBonus/DailyBonusHUDButton";
    /// The same button in the colours of the ladder of video rewards.
    static constexpr char LadderLayout[] = "UI/DailyBonus/DailyBonusRvLadderHUDButton";

    struct Look : LayoutStates<Look> {
        static constexpr State Free{"free"}, Claimable{"claimable"}, Cooldown{"cooldown"};
    };

    /// Binds the bonus, hides the button, then renders it.
    void Init(int entityTemplateId, bool shouldShow);
    void Render(bool shouldShow);
    std::string GetTimeDisplayShort() const;
    std::string GetTimeDisplayLong() const;
    bool IsShown() const { return ActiveSelf(); }

private:
    void OnClick();
    void Open();
    /// Deals the bonus's offer, once at a time however often the bar renders meanwhile.
    Task<> UpdateState();

    Switch<Look> StateSwitch{this, "stateSwitch"};
    /// The count of rewards to collect, on the button's corner.
    Element<> ActiveState{this, "activeState"};
    Element<TextLabel> CollectInLabel{this, "collectInLabel"};
    Tap _button{this, "button", &DailyBonusHUDButton::OnClick};

    int _entityTemplateId = 0;
    bool _hasLoggedEligible = false;
    bool _isUpdating = false;
};

} // namespace glimmer
