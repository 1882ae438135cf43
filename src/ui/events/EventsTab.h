#pragma once

#include "base/Offers.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/event_content.pb.h"
#include "services/social/events/EventRecords.h"
#include "ui/lobby/Ticker.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"
#include "ui/widgets/tabs/TabContent.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace glimmer {

class EventsTabContent;
class ResourceWidget;

/// The kind of a row of the events tab, which also orders rows of one section.
enum class EventsTabCellType {
    DuelJourney = 0,
    TeamHighScoreEvent = 1,
    TeamTreasureEvent = 2,
    HighScoreEvent = 3,
    TotalScoreEvent = 4,
    Header = 5,
};

struct EventsTabCellData final : BaseScrollerCellData {
    EventsTabCellType Kind() const { return static_cast<EventsTabCellType>(Type); }

    int64_t EventInstanceId = -1;
    bool IsActive = false;
    /// Localised already.
    std::string HeaderText;
    /// The tab that a duel-journey row renders again after a claim.
    Ref<EventsTabContent> ContainingView;
    /// The event of a team row.
    EventInstancePtr TeamEventInstance;
};

/// What the events tab announces on its badge, once a day: each tells whether it has news.
inline Offers<std::function<bool()>> EventsTabNews{"The events tab's news", {"ScoreEvents", "DuelJourney"}};

/// The lobby's events tab: my tickets, and the events that run and those that ended and I played, under the headers
/// of their sections, or a header that says there are none. Showing it the first time introduces events.
/// `UI/Events/EventsTab.qml`
class EventsTabContent final : public BaseHomeTabContent, public IListSource {
public:
    static constexpr char EventsTabBadgeTimerFlag[] = "event_tab_badge";

    /// Active rows first; within a section by kind.
    static bool SortEvents(const EventsTabCellData& a, const EventsTabCellData& b);
    /// Puts the headers in: "none" alone for an empty list, else "active" first when anything runs, and "complete"
    /// before the first row that does not.
    static void AddHeaders(std::vector<std::shared_ptr<EventsTabCellData>>& rows, bool anyActiveEvent);

    void Init(TabButton& button) override;
    void Display() override;
    /// Builds the rows afresh. A render that starts while another waits takes over from it.
    Task<> Render();
    void NeedsRebuild() { WrapErrors(Render()); }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

private:
    /// Each second while the tab shows: builds the rows again once what they list has changed, as an event that starts
    /// or ends, or a team joined or left, changes it with no command and no tap.
    void Update() override;
    /// And at once after a command that changes it, as a prize claimed by a dialog over the tab does.
    void Subscribe() override;
    void Unsubscribe() override;
    void RebuildIfChanged();
    /// What the rows list that can change while the tab shows: the journey's row and its section, my team's running
    /// events and the running score events.
    static std::vector<int64_t> WhatTheRowsFollow();
    /// The rows of one kind of score event: its running event, and the past ones I played whose board still exists.
    /// True when one runs. Nothing is added once a later render has begun.
    template <class Kind>
    Task<bool> AddScoreEventRows(int render);
    /// The journey's row while the journey is unlocked. True when it lists one.
    bool AddDuelJourneyRow();
    const Prefab* TemplateOf(EventsTabCellType type) const;
    float SizeOf(EventsTabCellType type);

    Element<ResourceWidget> TicketsWidget{this, "ticketsWidget"};
    /// What the tickets are for: a player holds some from the start, and meets them here first.
    Element<TextLabel> TicketsNote{this, "ticketsNote"};
    Element<RecyclingList> Scroller{this, "scroller"};
    Template HighScoreEventItemTemplate{this, "highScoreEventItemTemplate"};
    Template TotalScoreEventItemTemplate{this, "totalScoreEventItemTemplate"};
    Template DuelJourneyEventItemTemplate{this, "duelJourneyEventItemTemplate"};
    Template HeaderItemTemplate{this, "headerItemTemplate"};
    Template TeamEventItemTemplate{this, "teamEventItemTemplate"};

    std::vector<std::shared_ptr<EventsTabCellData>> _cellData;
    /// The rows of the render under way.
    std::vector<std::shared_ptr<EventsTabCellData>> _building;
    std::map<EventsTabCellType, float> _templateSizes;
    /// Counts the renders, so that one that finishes after a later one began leaves the list alone.
    int _renders = 0;
    /// What the rows of the last render started followed.
    std::vector<int64_t> _followed;
    Ticker _followTicker{1s};
};

/// A header of the events tab's list.
class EventsTabHeaderItem final : public BaseScrollerCellView<EventsTabCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    Element<TextLabel> Label{this, "label"};
};

/// The looks of a score event's row.
struct ScoreEventTabLook : LayoutStates<ScoreEventTabLook> {
    static constexpr State Active{"active"}, Claim{"claim"}, Ended{"ended"};
};

/// A score event of the events tab: running, with the time left; ended with a prize to claim; or ended. Tapping it
/// opens the event's screen, and a claim collects the prize and then opens it.
template <class Kind>
class ScoreEventTabItem : public BaseScrollerCellView<EventsTabCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    static constexpr double TickSeconds = 1.0;

    void Render();
    void Update() override;
    void UpdateTime();
    void OnClick();
    void OnClaimClicked();
    Task<> ClaimAsync();

    Switch<ScoreEventTabLook> StateSwitch{this, "stateSwitch"};
    Element<TextLabel> TimeLabel{this, "timeLabel"};
    Element<TextLabel> NameLabel{this, "nameLabel", Presence::Optional};
    Tap _row{this, "row", &ScoreEventTabItem::OnClick};
    Tap _claim{this, "claimButton", &ScoreEventTabItem::OnClaimClicked};

    std::shared_ptr<EventInstance> _eventInstance;
    std::optional<game::BaseEventReward> _rewards;
    int _rewardedRank = -1;
    bool _isClaiming = false;
    double _lastTick = std::numeric_limits<double>::lowest();
};

struct HighScoreEventTabKind;
struct TotalScoreEventTabKind;

class HighScoreEventTabItem final : public ScoreEventTabItem<HighScoreEventTabKind> {};
class TotalScoreEventTabItem final : public ScoreEventTabItem<TotalScoreEventTabKind> {};

} // namespace glimmer
