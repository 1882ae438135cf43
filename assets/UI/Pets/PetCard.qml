import Kit

// A cream card of the pets tab's panels: a title, a text and whatever follows them, centred.
Slab {
    id: card

    property alias titleKey: title.key
    property alias bodyKey: body.key
    // A close button in the corner, for a card that may be left.
    readonly property alias closeButton: closeButton
    default property alias content: stack.data

    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
    width: Math.min(parent.width - 2 * Theme.margin, 940)
    height: stack.y + stack.height + Theme.margin + lip
    radius: Theme.largeCorner
    lip: 18

    Stack {
        id: stack

        x: 2 * Theme.gap
        y: Theme.margin
        width: card.width - 4 * Theme.gap
        spacing: Theme.gap

        Heading { id: title; width: parent.width; horizontalAlignment: Text.AlignHCenter; visible: key !== "" }
        Body { id: body; rich: true; visible: key !== "" }
    }
    RoundButton { id: closeButton; x: card.width - width + 26; y: -40; visible: false; glyph: "close"; color: Theme.alert }
}
