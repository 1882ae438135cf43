#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/templates.pb.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

/// The video ladder's button on the lobby's feature bar. It wears a badge when the ladder was not opened for a day,
/// and counts down to the next run while every rung of this one is claimed. A tap opens the ladder.
class W2ELadderButton final : public Behaviour {
public:
    void Init(int entityTemplateId);
    void Refresh();

private:
    Task<> SetUp();
    void Update() override;
    void OnClick();

    Element<> InactiveState{this, "inactiveState"};
    Element<> ActiveState{this, "activeState"};
    Element<> BadgeState{this, "badgeState"};
    Element<TextLabel> TimeRemainingLabel{this, "timeRemainingLabel"};
    Tap _card{this, "card", &W2ELadderButton::OnClick};

    int _entityTemplateId = 0;
    game::AdLadderComponent _config;
    bool _hasInit = false;
    Ticker _ticker{std::chrono::milliseconds(250)};
};

} // namespace glimmer
