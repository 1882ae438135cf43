#pragma once

#include "base/TimeFormat.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/events/EventRecords.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/lobby/list/LobbyRows.h"

#include <limits>

namespace glimmer {

/// The lobby's way into the running score event of one kind, in its list or its carousel.
struct EventCardLook : LayoutStates<EventCardLook> {
    static constexpr State HighScore{"high_score"}, TotalScore{"total_score"};
};

/// A row of the lobby's list that offers a free game of the running score event. `UI/Events/EventCard.qml`
class LobbyEventCellView final : public BaseScrollerCellView<LobbyCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;

private:
    void OnPlayHighScoreClicked();
    void OnPlayTotalScoreClicked();

    Switch<EventCardLook> StateSwitch{this, "stateSwitch"};
    Tap _playHighScore{this, "playHighScoreButton", &LobbyEventCellView::OnPlayHighScoreClicked};
    Tap _playTotalScore{this, "playTotalScoreButton", &LobbyEventCellView::OnPlayTotalScoreClicked};
    std::shared_ptr<EventInstance> _eventInstance;
};

/// The running score event in the lobby's carousel, with the time it has left. `UI/Events/EventCarouselView.qml`
class EventCarouselView final : public CarouselScrollerItem {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override;

private:
    static constexpr double TickSeconds = 0.05;

    void Update() override;
    void RefreshTimer();
    void OnPlayHighScoreClicked();
    void OnPlayTotalScoreClicked();

    Switch<EventCardLook> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> TimerText{this, "timerText"};
    Tap _playHighScore{this, "playHighScoreButton", &EventCarouselView::OnPlayHighScoreClicked};
    Tap _playTotalScore{this, "playTotalScoreButton", &EventCarouselView::OnPlayTotalScoreClicked};
    std::shared_ptr<EventInstance> _eventInstance;
    double _lastTick = -1;
    StringUtils::CountdownMemo _timerText;
};

/// Shows the event's screen of its kind, if there is an event.
void ShowScoreEventScreen(const char* screenId, std::shared_ptr<EventInstance> event);

enum class CarouselItemType;

/// The carousel's score event: of the running high-score and total-score events, the one that ends first, the
/// total-score one on a tie. None while neither runs.
std::optional<CarouselItemType> ScoreEventCarouselItem();

/// The prize of an ended score event that I played and have not collected.
struct ScoreEventPrize {
    std::shared_ptr<EventInstance> Event;
    int Rank = 0;
    game::BaseEventReward Reward;
    bool IsHighScore = false;
};

/// The prizes of the ended score events that I played, high-score ones first, their boards fetched from the service.
/// It collects nothing.
Task<std::vector<ScoreEventPrize>> FindEndedScoreEventPrizes();

/// Collects the prizes in turn, each with its ceremony. A prize collected meanwhile is passed over.
Task<> CollectScoreEventPrizes(std::vector<ScoreEventPrize> prizes);

/// Whether the events tab has something to announce: a free game of a score event.
bool HasFreeEventPlay();

} // namespace glimmer
