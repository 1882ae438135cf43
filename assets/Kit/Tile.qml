import QtQuick

// The look of a letter tile.
Slab {
    id: tile

    property int size: 132
    property alias letter: letter.text
    property alias points: points.text

    width: size
    height: size + lip
    radius: size * 0.2
    lip: size * 0.09

    Label { id: letter; anchors.centerIn: parent; size: tile.size * 0.56 }
    Caption { id: points; anchors { right: parent.right; top: parent.top; rightMargin: tile.size * 0.09; topMargin: tile.size * 0.03 } size: tile.size * 0.22 }
}
