import Kit

// Where a decoration world is shown, at the world's own proportions.
Item {
    id: area

    width: 1008
    height: width * 0.7

    Script { name: "TaskWorldView" }
    RoundedRectangle { anchors { fill: parent; margins: -10 } radius: Theme.largeCorner; color: Theme.glass }
    Item { id: worldContainer; anchors.fill: parent }
}
