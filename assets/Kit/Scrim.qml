import QtQuick
import Engine

// Darkens what lies behind, and keeps touches from it.
RoundedRectangle {
    property bool solid: true
    readonly property bool light: false

    anchors.fill: parent
    color: Theme.scrim

    NumberAnimation on opacity { from: 0; to: 1; duration: 160 }
}
