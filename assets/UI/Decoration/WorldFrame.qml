import Kit

// The root of a decoration world: the slots of its objects and, above them, its markers.
Item {
    anchors.fill: parent

    Script { name: "TaskWorldController" }
    Item { id: container; anchors.fill: parent }
}
