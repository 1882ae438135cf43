import QtQuick
import Engine

// One line of text that shrinks to its width, if it is given one. It is ink on light surfaces and white elsewhere.
LabelText {
    // "Sheet/some_key"
    property string key
    property bool rich: false
    property bool soft: false
    // Stops touches instead of letting them through.
    property bool solid: false
    property int size: Theme.body
    property alias script: script.name

    text: !key || !Texts.revision ? "" : rich ? Texts.markup(Texts.find(key)) : Texts.find(key)
    textFormat: rich ? Text.RichText : Text.PlainText
    color: Surfaces.isOnLight(this) ? (soft ? Theme.softInk : Theme.ink) : (soft ? Theme.mist : Theme.white)
    font { family: Theme.font; bold: true; pixelSize: size }
    fontSizeMode: Text.HorizontalFit
    minimumPixelSize: size / 2
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter

    Script { id: script; name: "TextLabel" }
}
