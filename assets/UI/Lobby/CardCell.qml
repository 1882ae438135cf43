import Kit

// A cell of the lobby's list or carousel that holds one card.
Item {
    property alias script: script.name
    property Item card
    property real inset: Theme.margin

    height: 236

    Script { id: script }
    Item { anchors { fill: parent; leftMargin: parent.inset; rightMargin: parent.inset } children: [parent.card] }
}
