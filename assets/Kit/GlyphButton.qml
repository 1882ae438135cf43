import QtQuick

// A bare glyph that is a button, such as "arrow_back_ios_new" or "settings".
Pressable {
    property alias glyph: glyph.text
    property alias color: glyph.color

    pressedScale: 0.85

    Glyph { id: glyph; anchors.centerIn: parent; size: 72; opacity: parent.interactable ? 1 : 0.4 }
}
