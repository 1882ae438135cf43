#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/templates.pb.h"
#include "services/social/events/EventRecords.h"

#include <limits>

namespace glimmer {

/// One of the two team events on the teams tab: whether it runs, comes or is over, the time to its start or end, a
/// button that opens its screen and one that collects the reward once it is over. A player in no team is asked to
/// join one. It follows every change of my team status while it is enabled. `UI/TeamEvents/TeamEventWidget.qml`
class TeamEventWidget final : public Behaviour {
public:
    struct EventType : LayoutStates<EventType> {
        static constexpr State HighScore{"HighScore"}, Treasure{"Treasure"};
    };
    struct Background : LayoutStates<Background> {
        static constexpr State Inactive{"inactive"}, Active{"active"};
    };
    struct Timer : LayoutStates<Timer> {
        static constexpr State Active{"active"}, ComingSoon{"coming_soon"}, Collect{"collect"}, None{"none"},
            JoinTeam{"join_team"};
    };

    /// For the template of the best-score or the treasure event.
    void Init(int eventConfig);
    void Render();
    void RenderTimer();
    void Subscribe();
    void Unsubscribe();

    const EventInstancePtr& Event() const { return _eventInstance; }

protected:
    void OnEnable() override { Subscribe(); }
    void OnDisable() override { Unsubscribe(); }
    void Update() override;

private:
    static constexpr double TickSeconds = 0.5;

    void OnTeamStatusChanged();
    void OnGoClicked();
    void OnCollectClicked();

    Switch<EventType> EventTypeSwitch{this, "eventTypeSwitch"};
    Switch<Background> BackgroundSwitch{this, "backgroundSwitch"};
    Switch<Timer> TimerSwitch{this, "timerSwitch"};
    Element<TextLabel> ComingSoonTimerText{this, "comingSoonTimerText"};
    Element<TextLabel> ActiveTimerText{this, "activeTimerText"};
    Tap _go{this, "goButton", &TeamEventWidget::OnGoClicked};
    Tap _collect{this, "collectButton", &TeamEventWidget::OnCollectClicked};

    double _lastTick = std::numeric_limits<double>::lowest();
    std::string _startsInTextLoc;
    int _eventConfigId = 0;
    EventInstancePtr _eventInstance;
    std::optional<game::EntityTemplate> _eventConfig;
};

} // namespace glimmer
