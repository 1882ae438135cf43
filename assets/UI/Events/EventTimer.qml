import Kit

// A clock and the time left of an event, under a caption that says to what.
Row {
    property alias key: caption.key
    readonly property alias label: label

    spacing: 14

    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 52; text: "schedule" }
    Caption { id: caption; anchors.verticalCenter: parent.verticalCenter }
    Figures { id: label; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
}
