import Kit

// A glyph over a word, beside the lobby's main button.
Card {
    property alias glyph: glyph.text
    property alias key: label.key

    width: 170
    height: parent.height
    color: Theme.calm

    Glyph { id: glyph; anchors.horizontalCenter: parent.horizontalCenter; y: 22; size: 72 }
    Label { id: label; x: 10; y: 96; width: parent.width - 20; size: 32; horizontalAlignment: Text.AlignHCenter }
}
