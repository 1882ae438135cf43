import QtQuick
import Engine

// A rounded face on a darker lip: the shape of everything that can be pressed or picked up. Children go on the face.
// Its `color`, `lipColor` (the theme's for the colour, or the colour darkened) and whether the colour is `light` are
// the engine's `SlabItem`'s.
SlabItem {
    id: slab

    property real radius: Theme.corner
    property real lip: Theme.lip
    property bool sunk: false
    default property alias content: face.data

    color: Theme.cream

    RoundedRectangle {
        anchors { fill: parent; topMargin: slab.lip }
        radius: slab.radius
        color: slab.lipColor
    }
    RoundedRectangle {
        id: face

        readonly property Item scriptHost: slab

        y: slab.sunk ? slab.lip * 0.75 : 0
        width: slab.width
        height: slab.height - slab.lip
        radius: slab.radius
        topColor: Qt.tint(slab.color, Qt.alpha(Theme.white, slab.light ? 0.6 : 0.14))
        color: slab.color

        Behavior on y { NumberAnimation { duration: 50 } }
    }
}
