import QtQuick

import Engine
// Three fireflies hopping in turn.
Row {
    id: spinner

    property real phase

    spacing: 22
    height: 80

    NumberAnimation on phase { from: 0; to: 2 * Math.PI; duration: 900; loops: Animation.Infinite; running: spinner.visible }
    Repeater {
        model: 3

        RoundedRectangle {
            required property int index

            y: 44 - 44 * Math.max(0, Math.sin(spinner.phase - index * 0.9))
            width: 36
            height: 36
            radius: 18
            color: Theme.gold
        }
    }
}
