import Kit

// A few words on a small coloured strip. It is hidden until its view shows it.
RoundedRectangle {
    property alias glyph: glyph.text
    readonly property alias label: label
    readonly property bool light: false

    visible: false
    width: row.width + 32
    height: 50
    radius: height / 2
    color: Theme.calm

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Glyph { id: glyph; anchors.verticalCenter: parent.verticalCenter; visible: text !== ""; size: 32 }
        Label { id: label; size: 30 }
    }
}
