/*
 * Works out which day each cell of a month grid stands for, then fills the cells and captions with
 * the result. Init takes the year and month from the game's local clock and Render draws them, so
 * Init has to run first: both fields start at 0. LayOutMonth calculates from its arguments alone,
 * the time included, while RenderDays gives it the grid's size and hands the results to the cells.
 */
#include "ui/daily/DailyMetaCalendarView.h"

#include "base/GameTime.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "game/daily/DailyChallengeManager.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DailyMetaCalendarView"};
constexpr int DaysAWeek = 7;

// Adding a week before the remainder keeps the result in 0 to 6: a month that starts on Sunday, in
// weeks that start on Monday, gives 6.
int DaysIntoWeek(DayOfWeek day, DayOfWeek firstDayOfWeek) {
    return (static_cast<int>(day) - static_cast<int>(firstDayOfWeek) + DaysAWeek) % DaysAWeek;
}

} // namespace

GLIMMER_SCRIPT(DailyMetaCalendarView);

std::vector<DailyMetaCalendarView::CalendarDay>
DailyMetaCalendarView::LayOutMonth(int year, int month, DateTime now, int cellCount, DayOfWeek firstDayOfWeek) {
    const DateTime first(year, month, 1, DateTimeKind::Local);
    const int lead = DaysIntoWeek(first.DayOfWeek(), firstDayOfWeek);
    const int monthLength = DateTime::DaysInMonth(year, month);
    const bool isPastMonth = year < now.Year() || (year == now.Year() && month < now.Month());
    const bool isCurrentMonth = year == now.Year() && month == now.Month();
    const int lastPlayableDay = isPastMonth ? monthLength : now.Day();
    const int previousMonthLength =
        month == 1 ? DateTime::DaysInMonth(year - 1, 12) : DateTime::DaysInMonth(year, month - 1);
    // A lead of 3 after a month of 31 days gives 29, so the grid opens with 29, 30, 31.
    const int firstLeadingNumber = previousMonthLength - lead + 1;

    // A negative count would turn into a huge unsigned size, so it is taken as an empty grid.
    std::vector<CalendarDay> days(std::max(cellCount, 0));
    int trailing = 0;
    for (int index = 0; index < cellCount; ++index) {
        CalendarDay& day = days[index];
        if (index < lead) {
            day.DayNumber = firstLeadingNumber + index;
        } else if (index < lead + monthLength) {
            day.DayNumber = index - lead + 1;
            day.State = day.DayNumber > lastPlayableDay ? CalendarDayState::CurrentMonthFuture
                                                        : CalendarDayState::CurrentMonthPlayable;
            day.Date = DateTime(year, month, day.DayNumber, DateTimeKind::Local);
            day.IsToday = isCurrentMonth && day.DayNumber == now.Day();
        } else {
            day.DayNumber = index - lead - monthLength + 1;
            ++trailing;
        }
    }
    // A full week of trailing days means that the last row holds nothing of this month. In 42
    // cells, a lead of 3 and 30 days leave 9 trailing cells, so the last 7 are hidden.
    if (trailing >= DaysAWeek) {
        for (int index = cellCount - DaysAWeek; index < cellCount; ++index) {
            days[index].IsHidden = true;
        }
    }
    return days;
}

void DailyMetaCalendarView::Init() {
    const DateTime now = GameTime::NowLocal();
    _currentYear = now.Year();
    _currentMonth = now.Month();
    Render();
}

void DailyMetaCalendarView::Render() {
    const DateTime first(_currentYear, _currentMonth, 1, DateTimeKind::Local);
    const Culture culture = DailyChallengeManager::PlayerCulture();
    MonthLabel->SetText(culture.MonthYear(_currentYear, _currentMonth));
    const DayOfWeek firstDayOfWeek = culture.FirstDayOfWeek();
    for (int day = 0; day < Weekdays.Count(); ++day) {
        Weekdays[day]->SetText(
            culture.ShortDayName(static_cast<DayOfWeek>((static_cast<int>(firstDayOfWeek) + day) % DaysAWeek)));
    }
    RenderDays(first, firstDayOfWeek);
}

void DailyMetaCalendarView::RenderDays(DateTime firstDayOfMonth, DayOfWeek firstDayOfWeek) {
    const std::vector<CalendarDay> days = LayOutMonth(firstDayOfMonth.Year(), firstDayOfMonth.Month(),
                                                      GameTime::NowLocal(), Days.Count(), firstDayOfWeek);
    const int monthLength = DateTime::DaysInMonth(firstDayOfMonth.Year(), firstDayOfMonth.Month());
    // Too small a grid is only reported: the cells that exist are still filled, and the month's
    // last days go missing.
    if (Days.Count() < DaysIntoWeek(firstDayOfMonth.DayOfWeek(), firstDayOfWeek) + monthLength) {
        Log.Error("the calendar has {} cells, too few for the month", Days.Count());
    }
    for (int index = 0; index < Days.Count(); ++index) {
        DailyMetaCalendarCellView& cell = *Days[index];
        const CalendarDay& day = days[index];
        // A cell hidden by an earlier render has to come back, so it is shown before Init and
        // hidden afterwards if need be.
        cell.SetActive(true);
        cell.Init(day.DayNumber, day.State, day.Date, day.IsToday);
        if (day.IsHidden) {
            cell.SetActive(false);
        }
    }
}

} // namespace glimmer
