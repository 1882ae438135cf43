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
    // Whose scripts those on the face are: a piece that is made of a slab names itself, so that its children can stand
    // on the face without an item of its own around them, which each drawn frame would walk.
    property Item scriptHost: slab
    default property alias content: face.data

    color: Theme.cream

    RoundedRectangle {
        anchors { fill: parent; topMargin: slab.lip }
        radius: slab.radius
        color: slab.lipColor
    }
    RoundedRectangle {
        id: face

        readonly property Item scriptHost: slab.scriptHost

        y: slab.sunk ? slab.lip * 0.75 : 0
        width: slab.width
        height: slab.height - slab.lip
        radius: slab.radius
        topColor: Qt.tint(slab.color, Qt.alpha(Theme.white, slab.light ? 0.6 : 0.14))
        color: slab.color

        Behavior on y { NumberAnimation { duration: 50 } }
    }
}
