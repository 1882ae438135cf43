#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/ProfileManager.h"
#include "services/social/events/EventRecords.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/widgets/tabs/TabContent.h"

#include <limits>
#include <map>

namespace glimmer {

class ScrollingListView;
class TabButton;
class TabContainer;
class TeamEventView;
struct EventLeaderboardCellData;

/// What the two boards of the team-event panel share: the loaded or failed look and the list of rows.
class TeamEventViewTab : public TabContent {
public:
    using TabContent::Init;
    void Init(Ref<TeamEventView> teamEventView, EventInstancePtr activeEventInstance);
    void Render();
    Task<> LoadAndRenderLeaderboard();
    void Display() override;

protected:
    struct Loaded : LayoutStates<Loaded> {
        static constexpr State Loaded_{"loaded"}, Failed{"failed"};
    };

    /// My team's players, or the teams.
    virtual std::shared_ptr<EventLeaderboard> Board() const = 0;
    /// Loads what the rows show for these ids, and draws them.
    virtual Task<> LoadAndRender(std::vector<int64_t> ids) = 0;
    void Populate(std::vector<std::shared_ptr<EventLeaderboardCellData>> cells);
    /// While shown, the board follows what my team-mates played: a board refilled since it was drawn is drawn again,
    /// and one that has grown old is asked for.
    void Update() override;

    EventInstancePtr _activeEventInstance;

private:
    static constexpr double LookEverySeconds = 1.0;

    Task<> CollectLoadAndRender();
    Task<> FollowBoard();

    /// When the board that the rows show was filled; none before the first drawing.
    std::optional<DateTime> _drawnBoardLoadedOn;
    bool _isLoading = false;
    double _lastLook = 0;
    double _lastAsked = std::numeric_limits<double>::lowest();

    Switch<Loaded> LoadedLeaderboardState{this, "loadedLeaderboardState"};
    Element<ScrollingListView> LeaderboardContents{this, "leaderboardContents"};
    Ref<TeamEventView> _teamEventView;
};

/// The board of my team's players in the running team event.
class TeamEventViewTab_TeamLeaderboardView final : public TeamEventViewTab {
protected:
    std::shared_ptr<EventLeaderboard> Board() const override;
    Task<> LoadAndRender(std::vector<int64_t> ids) override;
    void RenderLeaderboard(const std::vector<EventLeaderboardMember>& records, const ProfileMap& loadedProfiles);
};

/// The board of the teams in the running team event.
class TeamEventViewTab_GlobalLeaderboardView final : public TeamEventViewTab {
protected:
    std::shared_ptr<EventLeaderboard> Board() const override;
    Task<> LoadAndRender(std::vector<int64_t> ids) override;
    void RenderLeaderboard(const std::vector<EventLeaderboardMember>& records);

private:
    std::map<int64_t, TeamSummaryPtr> _teamSummaries;
};

/// The team-event panel of the team dialog: the running team event with a board of my team and one of the teams,
/// or the time to the next, or word that none is planned. `UI/TeamEvents/TeamEventView.qml`
class TeamEventView final : public Behaviour {
public:
    struct ActiveState : LayoutStates<ActiveState> {
        static constexpr State Event{"event"}, SoonEvent{"soon_event"}, NoEvent{"no_event"};
    };

    /// Renders when I am in a team.
    void Init(Ref<Behaviour> dialog);
    void Render();
    void RefreshEventInstances();

    const EventInstancePtr& ActiveEvent() const { return _activeEventInstance; }

protected:
    void Update() override;

private:
    static constexpr double TickSeconds = 0.5;

    Element<TabContainer> TabContainer_{this, "tabContainer"};
    Switch<ActiveState> TeamEventActiveState{this, "teamEventActiveState"};
    Element<TextLabel> UpcomingEventTimer{this, "upcomingEventTimer"};
    Element<TextLabel> ActiveEventTimer{this, "activeEventTimer"};
    Element<> InterTeamTab{this, "interTeamTab"};
    Element<TabButton> TeamTab{this, "teamTab"};
    Element<TeamEventViewTab_TeamLeaderboardView> TeamLeaderboardView{this, "teamLeaderboardView"};
    Element<TeamEventViewTab_GlobalLeaderboardView> GlobalLeaderboardView{this, "globalLeaderboardView"};

    Ref<Behaviour> _containingDialog;
    EventInstancePtr _activeEventInstance;
    EventInstancePtr _upcomingEventInstance;
    double _lastTick = std::numeric_limits<double>::lowest();
};

} // namespace glimmer
