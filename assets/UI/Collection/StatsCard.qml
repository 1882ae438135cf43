import Kit

// A group of statistics under a heading.
Slab {
    id: card

    property alias emoji: icon.emoji
    property alias key: title.key
    readonly property real innerWidth: width - 2 * Theme.margin
    default property alias rows: column.data

    width: 1080 - 2 * Theme.margin
    height: column.y + column.height + 28 + lip
    color: Theme.white

    content: [
        Icon { id: icon; x: Theme.margin; y: 24; size: 56 },
        Label { id: title; anchors { left: icon.right; leftMargin: 16; verticalCenter: icon.verticalCenter } },
        Stack { id: column; x: Theme.margin; y: 92; width: card.innerWidth; spacing: 18 }
    ]
}
