import QtQuick
import Engine

// A caption, with a glyph, an emoji or an icon before it. `color: Theme.go` is for the one main action of a screen. A face that
// its layout fills itself is a `ButtonFace`.
ButtonFace {
    id: button

    property alias key: caption.key
    property alias size: caption.size
    // Lets a long caption take a second line before it shrinks.
    property int lines: 1
    property string text: key && Texts.revision ? Texts.find(key) : ""
    property string glyph
    property string emoji
    // A picture by its path, such as a resource's icon, where an emoji would stand.
    property string icon
    // The room beside the caption and its glyph or picture, on either side.
    property real sideRoom: 24
    // The width at which the caption stands whole on one line at its size, beside its glyph or picture, with the usual
    // room at its sides.
    readonly property real naturalWidth: natural.advanceWidth + 2 + 48 + leadWidth
    // What its glyph or picture takes beside the caption, and the caption's font: what a layout that weighs another
    // caption in its place needs of it.
    readonly property real leadWidth: (lead.active || picture.visible ? 14 : 0) + lead.width + picture.width
    readonly property alias captionFont: caption.font

    // Left to its own width, it grows with a long caption, up to the width of a dialog's content.
    implicitWidth: Math.max(480, Math.min(naturalWidth, 824))

    Row {
        anchors.centerIn: parent
        spacing: 14
        opacity: button.interactable ? 1 : 0.7

        Loader {
            id: lead
            anchors.verticalCenter: parent.verticalCenter
            active: button.glyph !== ""
            visible: active
            sourceComponent: Glyph { text: button.glyph; size: caption.size * 1.2 }
        }
        Picture {
            id: picture
            anchors.verticalCenter: parent.verticalCenter
            visible: button.emoji !== "" || button.icon !== ""
            emoji: button.emoji
            source: button.icon
            width: visible ? caption.size * 1.25 : 0
            height: width
        }
        Label {
            id: caption
            anchors.verticalCenter: parent.verticalCenter
            visible: text !== ""
            text: button.text
            size: button.height >= 130 ? Theme.heading : Theme.body
            width: Math.min(natural.advanceWidth + 2, button.width - 2 * button.sideRoom - (lead.active || picture.visible ? 14 : 0) - lead.width - picture.width)

            TextMetrics { id: natural; font: caption.font; text: caption.text }
            // Only a caption of several lines is laid out again as it fits; a single line keeps the plain label's rules.
            states: State {
                when: button.lines > 1

                PropertyChanges {
                    target: caption
                    wrapMode: Text.WordWrap
                    maximumLineCount: button.lines
                    fontSizeMode: Text.Fit
                    height: button.height - 2 * Theme.lip
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }
    }
}
