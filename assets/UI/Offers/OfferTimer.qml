import Kit

// The time left of an offer.
Row {
    readonly property alias label: label

    spacing: 10

    Glyph { anchors.verticalCenter: parent.verticalCenter; text: "schedule"; size: 44; color: Theme.warm }
    Label { id: label; anchors.verticalCenter: parent.verticalCenter; color: Theme.warm; size: Theme.body }
}
