import Kit

// Lies on the face of a tile, and is as wide as it.
Item {
    id: face

    readonly property bool light: true

    width: parent.width
    height: width * 0.98

    Script { name: "TileFace" }
    Label { id: letter; anchors.centerIn: parent; size: face.width * 0.56 }
    Label { id: points; anchors.right: parent.right; anchors.rightMargin: face.width * 0.09; y: face.width * 0.03; size: face.width * 0.22; soft: true }
    Glyph { id: jokerLarge; anchors.centerIn: parent; visible: false; size: face.width * 0.7; text: "auto_awesome"; color: Theme.magic }
    Glyph { id: jokerSmall; x: face.width * 0.06; y: x; visible: false; size: face.width * 0.25; text: "auto_awesome"; color: Theme.magic }
}
