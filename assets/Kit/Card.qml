import QtQuick

// A slab that is a button: a feature card, or a row of a list. Children go on its face.
Pressable {
    id: card

    property color color: Theme.white
    property alias radius: slab.radius
    readonly property alias light: slab.light
    default property alias content: slab.content

    pressedScale: 1

    Slab {
        id: slab
        anchors.fill: parent
        color: card.interactable ? card.color : Theme.disabled
        sunk: card.pressed
        scriptHost: card
    }
}
