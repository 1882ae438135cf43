import QtQuick
import Kit

// The ring around the prize under the pointer, with its sparkles. `ring` is the highlight and `dots` the sparkles.
// It is centred on the prize's picture, which sits above the middle of its wedge.
Item {
    id: highlight

    property alias ring: ring
    property alias dots: dots

    width: 176
    height: width

    RoundedRectangle {
        id: ring
        anchors.fill: parent
        radius: width / 2
        color: Theme.clear
        border.color: Theme.gold
        border.width: 12
    }
    Item {
        id: dots
        anchors.fill: parent

        Picture { x: -44; y: -20; width: 60; height: 60; emoji: "✨" }
        Picture { x: highlight.width - 14; y: 10; width: 52; height: 52; emoji: "✨" }
    }
}
