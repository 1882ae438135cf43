import QtQuick
import Engine

// One line of text that shrinks to its width, if it is given one. It is ink on light surfaces and white elsewhere.
// `size` (its bold font's, the text shrinking to half of it at the least) and `rich` are the engine's `LabelText`'s.
LabelText {
    // "Sheet/some_key"
    property string key
    property bool soft: false
    // Stops touches instead of letting them through.
    property bool solid: false
    property alias script: script.name

    text: !key || !Texts.revision ? "" : rich ? Texts.markup(Texts.find(key)) : Texts.find(key)
    color: Surfaces.isOnLight(this) ? (soft ? Theme.softInk : Theme.ink) : (soft ? Theme.mist : Theme.white)
    size: Theme.body
    font.family: Theme.font
    fontSizeMode: Text.HorizontalFit
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter

    Script { id: script; name: "TextLabel" }
}
