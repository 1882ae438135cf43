import QtQuick

// A small round button with a glyph. It takes touches over the full touch size, however small it is drawn.
Pressable {
    id: button

    property alias glyph: glyph.text
    property color color: Theme.calm
    property int size: 104

    Slab {
        anchors.centerIn: parent
        width: button.size
        height: button.size + lip
        lip: Math.round(button.size / 12)
        radius: width / 2
        color: button.interactable ? button.color : Theme.disabled
        sunk: button.pressed

        Glyph { id: glyph; anchors.centerIn: parent; size: button.size * 0.62 }
    }
}
