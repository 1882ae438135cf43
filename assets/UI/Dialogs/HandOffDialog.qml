import Kit

DialogFrame {
    Script { name: "HandOffDialog" }
    Body { id: bodyText }
    Panel {
        width: parent.width
        height: Math.min(what.implicitHeight, 640) + 2 * Theme.gap

        ScrollView {
            anchors { fill: parent; margins: Theme.gap }
            scrollBar: true

            Label {
                id: what
                width: parent.width
                size: Theme.caption
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                fontSizeMode: Text.FixedSize
                elide: Text.ElideNone
            }
        }
    }
    PrimaryButton { id: copyButton; glyph: "content_copy" }
}
