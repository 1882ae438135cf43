#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmer {

class ResourceWidget;

/// What the screens of score events and of team events share: the time left, and the claim once the event ends while
/// the screen shows; the play button that is free, by video, by ticket or over, and the unfinished game that plays on
/// for free; the rows of the board with their sizes; and the way back to the lobby's tab.
class EventScreenBase : public ScreenView, public IListSource {
public:
    void OnHidding(bool back) override;
    void Back(TransitionType transitionType = TransitionType::Swipe) override;

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    struct PlayButton : LayoutStates<PlayButton> {
        static constexpr State Ended{"ended"}, NoTeam{"noteam"}, Free{"free"}, Rv{"rv"}, Ticket{"ticket"};
    };

    virtual bool IsFreePlay(bool hasScore) const = 0;
    virtual bool IsRvPlay(bool freePlay) const = 0;
    virtual std::string GetEventLocalMatchId() const = 0;
    /// Claims what the ended event owes the player.
    virtual Task<> ClaimAsync() = 0;
    /// The lobby's tab that the screen leads back to.
    virtual std::string LobbyTab() const = 0;
    /// The row template of a type; null for a type that has none.
    virtual const Prefab* TemplateOf(int type) const = 0;
    /// Whether the event still runs at `now`, and so shows its time left: before its end.
    virtual bool RunsAt(DateTime now) const { return _eventInstance->EndsOn > now; }
    /// Whether what the player plays now counts for the event: a team's event counts only its members' games.
    virtual bool PlaysForTheEvent() const { return true; }

    void OnHomeClicked();
    /// Shows how the player can play now: over, not at all (outside the event's team), free (also for an unfinished
    /// game), by video, else by ticket.
    void RenderPlayButton(bool hasScore);
    /// Begins the time left afresh, as the screen has been drawn anew.
    void RestartClock();
    /// A template has no size until there is a copy of it.
    void InitTemplate(int type);
    /// The height of a row of the type, once its template has been measured; else 0.
    float RowSize(int type) const;

    Element<TextLabel> TimeLabel{this, "timeLabel"};
    Element<ResourceWidget> TicketResourceWidget{this, "ticketResourceWidget"};
    Switch<PlayButton> PlayButtonSwitch{this, "playButtonSwitch"};
    Element<RecyclingList> ResultsScroller{this, "resultsScroller"};

    EventInstancePtr _eventInstance;
    std::vector<std::shared_ptr<BaseScrollerCellData>> _cellData;
    bool _isOver = false;
    bool _isShowing = false;

private:
    void Update() override;
    void UpdateTime();
    /// An unfinished game of this event goes on for free, whatever the tries.
    bool HasUnfinishedGame() const;

    Tap _home{this, "homeButton", &EventScreenBase::OnHomeClicked};
    std::map<int, float> _templateSizes;
    double _lastTick = std::numeric_limits<double>::lowest();
};

} // namespace glimmer
