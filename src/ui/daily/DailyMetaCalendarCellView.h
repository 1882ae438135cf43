#pragma once

#include "common/DateTime.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/solo_state.pb.h"

namespace glimmer {

/// One day of the month calendar: its number, how its challenge went, and a tap that plays it, continues it or offers
/// to replay it. `DailyMetaCalendarCell.qml`
class DailyMetaCalendarCellView final : public Behaviour {
public:
    enum class CalendarDayState { DifferentMonth = 0, CurrentMonthPlayable = 1, CurrentMonthFuture = 2 };
    enum class TapAction { None, Play, OfferReplay, ShowAttemptLimit };

    /// The look of the whole cell.
    struct Calendar : LayoutStates<Calendar> {
        static constexpr State Inactive{"inactive"}, TodayNotStarted{"todayNotStarted"},
            PastNotStarted{"pastNotStarted"}, InProgress{"inProgress"}, PlayedNoStars{"playedNoStars"},
            PlayedNo3Starred{"playedNo3Starred"}, ThreeStarred{"3starred"};
    };
    /// What the cell shows of the day's game.
    struct Progress : LayoutStates<Progress> {
        static constexpr State Locked{"locked"}, NotStarted{"notstarted"}, Started{"progress"}, Done{"done"};
    };

    /// `date` is the minimum date for a day of another month.
    void Init(int dayNumber, CalendarDayState dayState, DateTime date, bool isToday);
    void Render();
    void OnCellTapped();
    Task<> StartGame(int replayCoins = 0);

    // What a cell shows and does, from what the grid and the player's state say of its day. `gameState` is null for
    // a day never played.
    static Progress::State ProgressState(bool isLocked, const game::DailyChallengeGameState* gameState);
    static Calendar::State CalendarState(CalendarDayState dayState, bool isToday,
                                         const game::DailyChallengeGameState* gameState);
    static TapAction TapActionOf(CalendarDayState dayState, bool isToday,
                                 const game::DailyChallengeGameState* gameState, bool isAttemptLimitReached,
                                 bool isVideoAvailable);

    int DayIndex() const { return _dayIndex; }
    CalendarDayState DayState() const { return _dayState; }
    bool IsToday() const { return _isToday; }

private:
    void Awake() override;
    bool IsPlayable() const { return _dayState == CalendarDayState::CurrentMonthPlayable; }

    Element<> Container{this, "container"};
    Switch<Progress> StateSwitch{this, "stateSwitch"};
    Elements<TextLabel> IndexLabel{this, "indexLabel"};
    Elements<TextLabel> TimePlayedLabel{this, "timePlayedLabel"};
    Elements<> Stars{this, "stars"};
    Element<> ProgressFillPositive{this, "progressFillPositive"};
    Element<> ProgressFillNegative{this, "progressFillNegative"};
    Element<TextLabel> ProgressPercentLabel{this, "progressPercentLabel"};
    Switch<Calendar> CalendarSwitch{this, "calendarSwitch"};
    Tap _cell{this, "cell", &DailyMetaCalendarCellView::OnCellTapped};

    // Only the layout sets these.
    bool _hideContainer = false;
    bool _isLocked = false;

    int _cellIndex = 0;
    CalendarDayState _dayState = CalendarDayState::DifferentMonth;
    DateTime _date;
    bool _isToday = false;
    int _dayIndex = 0;
    std::optional<game::DailyChallengeGameState> _gameState;
};

} // namespace glimmer
