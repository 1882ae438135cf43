import QtQuick

import Engine
// A round portrait in a ring.
RoundedRectangle {
    property int size: 132
    property alias emoji: portrait.emoji
    property alias source: portrait.source
    property alias ringColor: ring.border.color
    readonly property alias portrait: portrait

    width: size
    height: size
    radius: size / 2
    color: Theme.water

    Icon { id: portrait; anchors.centerIn: parent; size: parent.size * (emoji ? 0.66 : 0.96); radius: emoji ? 0 : size / 2; cover: !emoji }
    RoundedRectangle { id: ring; anchors.fill: parent; radius: parent.radius; color: Theme.clear; border { width: parent.size / 22; color: Theme.white } }
}
