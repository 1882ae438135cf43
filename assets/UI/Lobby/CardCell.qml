import Kit

// A cell of the lobby's list or carousel that holds one card.
Item {
    property Item card
    property real inset: Theme.margin

    height: 236

    Item { anchors { fill: parent; leftMargin: parent.inset; rightMargin: parent.inset } children: [parent.card] }
}
