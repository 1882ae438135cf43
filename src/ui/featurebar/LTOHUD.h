#pragma once

#include "base/TimeFormat.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

#include <limits>
#include <map>

namespace game {
class LimitedTimeOfferComponent;
class LTOState;
} // namespace game

namespace glimmer {

/// Stands in a slot of the offer strip that no offer fills.
class LTOHUDFiller : public Behaviour {
public:
    virtual void Render() {}
};

/// One place of the offer strip: where its buttons go, and what shows there while none does.
class LTOHUDGroup final : public Behaviour {
public:
    Element<> Container{this, "container"};
    Element<LTOHUDFiller> Filler{this, "fillerObject"};
};

/// A running offer's button: the time left, its discount, and its prompt when tapped.
class LTOHUDButton final : public Behaviour {
public:
    /// For the running offer of this state. The view that placed it may be given, for its holders.
    void Init(const game::LTOState& state, Ref<Behaviour> holder = {});

    int OfferEtid() const { return _offerEtid; }
    Ref<Behaviour> Holder() const { return _holder; }
    /// Its time is up. A state without an end counts as expired.
    bool Expired() const;
    /// It can no longer be bought.
    bool Completed() const;

    void UpdateTimeRemaining();
    void SetDiscountLabel();

private:
    void Update() override;
    void OnClick();
    const game::LimitedTimeOfferComponent& Config() const;
    /// The player's state of the offer now, or the one it was made for when the player has none.
    const game::LTOState& State() const;

    Element<TextLabel> TimeRemainingCaption{this, "caption", Presence::Optional};
    Element<TextLabel> DiscountLabel{this, "discountLabel", Presence::Optional};
    Tap _card{this, "card", &LTOHUDButton::OnClick};
    std::shared_ptr<game::LTOState> _initialState;
    int _offerEtid = 0;
    Ref<Behaviour> _holder;
    double _lastTick = std::numeric_limits<double>::lowest();
    StringUtils::CountdownMemo _timeRemainingText;
};

/// The strip of the feature bar with a button for each running offer, first those that matter most, and a filler in
/// each place that no offer takes. With `hideWhenEmpty` it hides itself while it holds no button.
class LTOHUD final : public Behaviour {
public:
    /// Builds the buttons of the offers that now run, and drops those of offers that ended.
    Task<> Render();
    int GetMaxButtons() const;
    /// The offers that have a button, by template id.
    std::vector<int> ShownOffers() const;

private:
    void Awake() override;
    void Update() override;
    Task<> BuildLTOHudButton(int offerEtid);
    void Relay();
    void RenderFillers();
    void OnUpdateEvent() { WrapErrors(Render()); }

    Elements<LTOHUDGroup> EventLayoutGroups{this, "eventLayoutGroups"};
    std::map<int, Ref<GameObject>> _currentLTOButtons;
    bool _ltoEnabled = false;
};

} // namespace glimmer
