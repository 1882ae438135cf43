import QtQuick
import Kit

// The month: its name, the weekdays from Sunday, and six rows of days.
Panel {
    id: calendar

    width: 1008
    height: column.height + 2 * Theme.gap

    Script { name: "DailyMetaCalendarView" }
    Column {
        id: column
        x: (parent.width - width) / 2
        y: Theme.gap
        spacing: 12

        Heading { id: monthLabel; width: days.width; horizontalAlignment: Text.AlignHCenter }
        Row {
            id: weekdays
            spacing: days.spacing

            Repeater {
                model: 7

                Caption { width: 132; horizontalAlignment: Text.AlignHCenter; color: Theme.mist }
            }
        }
        Grid {
            id: days
            columns: 7
            spacing: 8

            Repeater { model: 42; DailyMetaCalendarCell {} }
        }
    }
}
