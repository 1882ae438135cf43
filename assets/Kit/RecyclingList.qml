import QtQuick
import Engine

Item {
    property bool horizontal: false
    property bool loop: false
    property bool snap: false
    property real spacing: Theme.gap
    // Before the first cell and after the last.
    property real padding: 0
    property alias script: script.name

    clip: true

    Script { id: script; name: "RecyclingList" }
    Item { id: content; anchors.fill: parent }
}
