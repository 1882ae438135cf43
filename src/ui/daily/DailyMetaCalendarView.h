#pragma once

#include "ui/daily/DailyMetaCalendarCellView.h"

namespace glimmer {

/// One month of daily challenges: a caption, and a grid of day cells, seven a row from the first day of the week in the
/// player's language (Sunday in American English, Monday in French, German and Spanish). It always shows the
/// month of the game clock's local now, and renders again only when it is initialised again.
class DailyMetaCalendarView final : public Behaviour {
public:
    using CalendarDayState = DailyMetaCalendarCellView::CalendarDayState;

    /// What one position of the grid shows.
    struct CalendarDay {
        int DayNumber = 0;
        CalendarDayState State = CalendarDayState::DifferentMonth;
        /// The minimum date for a day of another month.
        DateTime Date;
        bool IsToday = false;
        bool IsHidden = false;
    };

    /// The positions of a grid of `cellCount` cells for the month, seen at the local time `now`, whose rows start on
    /// `firstDayOfWeek`.
    static std::vector<CalendarDay> LayOutMonth(int year, int month, DateTime now, int cellCount,
                                                DayOfWeek firstDayOfWeek = DayOfWeek::Sunday);

    void Init();
    void Render();

private:
    void RenderDays(DateTime firstDayOfMonth, DayOfWeek firstDayOfWeek);

    Element<TextLabel> MonthLabel{this, "monthLabel"};
    /// From the first day of the week.
    Elements<TextLabel> Weekdays{this, "weekdays"};
    Elements<DailyMetaCalendarCellView> Days{this, "days"};

    int32_t _currentYear = 0;
    int32_t _currentMonth = 0;
};

} // namespace glimmer
