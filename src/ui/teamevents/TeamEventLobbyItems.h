#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/events/EventsTab.h"
#include "ui/lobby/list/LobbyRows.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace glimmer {

/// The running team events of my team, which the lobby's list and the events tab show as rows: treasure first.
/// Nothing while teams are locked or I am in none.
struct RunningTeamEvents {
    EventInstancePtr Treasure;
    EventInstancePtr HighScore;
};
RunningTeamEvents FindRunningTeamEvents();
/// What a view of my team's running events follows: the ids of those that run, treasure first, 0 for none. They start,
/// end, and come or go with a team, whatever the matches and commands do.
std::vector<int64_t> RunningTeamEventIds();

/// Shows a team event's screen for its kind's template id.
void ShowTeamEventScreen(int eventConfigEtid, EventInstancePtr eventInstance);

struct LobbyTeamEventCellData final : LobbyCellData {
    LobbyTeamEventCellData(LobbyCellType type, EventInstancePtr eventInstance)
        : LobbyCellData(type), EventInstance(std::move(eventInstance)) {}

    EventInstancePtr EventInstance;
};

/// A running team event in the lobby's list: its kind, the time left and a button into its screen.
class LobbyTeamEventCellView final : public BaseScrollerCellView<LobbyTeamEventCellData> {
public:
    struct Kind : LayoutStates<Kind> {
        static constexpr State HighScore{"high_score"}, Treasure{"treasure"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    static constexpr double TickSeconds = 1.0;

    void Update() override;
    void UpdateTime();
    void OnPlayClicked();

    Switch<Kind> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> TimerLabel{this, "timerLabel"};
    Elements<> TimerContainer{this, "timerContainer"};
    Tap _play{this, "playButton", &LobbyTeamEventCellView::OnPlayClicked};

    double _lastTick = std::numeric_limits<double>::lowest();
    /// The event whose end the row has seen, and acted on.
    int64_t _endedEvent = 0;
};

/// A running team event in the events tab: its kind and the time left; a tap opens its screen.
class TeamEventTabItem final : public BaseScrollerCellView<EventsTabCellData> {
public:
    struct Kind : LayoutStates<Kind> {
        static constexpr State HighScore{"high_score"}, Treasure{"treasure"};
    };

    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    static constexpr double TickSeconds = 1.0;

    void Update() override;
    void UpdateTime();
    void OnClick();

    Switch<Kind> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> TimerLabel{this, "timerLabel"};
    Elements<> TimerContainer{this, "timerContainer"};
    Tap _row{this, "row", &TeamEventTabItem::OnClick};

    double _lastTick = std::numeric_limits<double>::lowest();
};

} // namespace glimmer
