import QtQuick

// A label that pops when its view triggers it. `progress` runs from 0 to 1, and a little past on the way.
Label {
    id: label

    property bool beginOnStart: false
    property real duration: 0.35
    property real progress: 1

    script: "AnimatedTextLabel"
    transform: Scale {
        origin { x: label.horizontalAlignment === Text.AlignLeft ? label.contentWidth / 2 : label.width / 2; y: label.height / 2 }
        xScale: 0.4 + 0.6 * label.progress
        yScale: label.progress
    }
}
