import QtQuick
import Engine

// One of the Material Icons, by name: `Glyph { text: "settings" }`.
Text {
    property int size: 64

    width: size
    height: size
    color: Surfaces.isOnLight(this) ? Theme.softInk : Theme.white
    font { family: Theme.glyphFont; pixelSize: size }
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
