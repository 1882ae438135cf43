import QtQuick
import Kit

// The glow around the wedge under the pointer, with its sparkles. `ring` is the highlight and `dots` the sparkles.
Item {
    id: highlight

    property alias ring: ring
    property alias dots: dots

    width: 250
    height: 290

    Rectangle {
        id: ring
        anchors.fill: parent
        radius: Theme.corner
        color: Theme.clear
        border.color: Theme.gold
        border.width: 12
    }
    Item {
        id: dots
        anchors.fill: parent

        Picture { x: -40; y: 10; width: 64; height: 64; emoji: "✨" }
        Picture { x: highlight.width - 24; y: 60; width: 64; height: 64; emoji: "✨" }
        Picture { x: -20; y: highlight.height - 70; width: 52; height: 52; emoji: "✨" }
    }
}
