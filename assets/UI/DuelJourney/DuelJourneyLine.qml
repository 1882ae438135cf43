import QtQuick
import Kit

// The dotted path from a level up to the next one, from `fromX` at the bottom to `toX` at the top, both fractions of
// its width. `shape` names the path for those who look at it.
Item {
    id: line

    property string shape
    property real fromX: 0.25
    property real toX: 0.75

    Repeater {
        model: 7

        RoundedRectangle {
            readonly property real t: (index + 1) / 8

            width: 22
            height: 22
            radius: 11
            color: Qt.alpha(Theme.cream, 0.75)
            x: (line.fromX + (line.toX - line.fromX) * t) * line.width - width / 2
            y: (1 - t) * line.height - height / 2
        }
    }
}
