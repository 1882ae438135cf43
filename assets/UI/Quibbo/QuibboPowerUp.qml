import Kit

// A button of the power-up bar, with its price in gems.
Card {
    property alias source: icon.source
    property alias emoji: icon.emoji
    property alias key: name.key
    readonly property alias amount: amount

    width: (parent.width - 3 * parent.spacing) / 4
    height: 140
    radius: Theme.smallCorner
    color: Theme.magic

    Icon { id: icon; x: 16; anchors.verticalCenter: parent.verticalCenter; size: 68 }
    Column {
        anchors { left: icon.right; right: parent.right; margins: 10; verticalCenter: parent.verticalCenter }

        Label { id: name; width: parent.width; size: 32 }
        Row {
            spacing: 6

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 38; emoji: "💎" }
            Label { id: amount; size: 38 }
        }
    }
}
