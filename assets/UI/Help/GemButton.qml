import Kit

// A caption and a price in gems.
Card {
    property alias key: caption.key
    property alias priced: price.visible
    readonly property alias priceLabel: amount

    width: 640
    height: 132
    radius: 50
    color: Theme.go

    Row {
        anchors.centerIn: parent
        spacing: Theme.gap

        Heading { id: caption }
        Row {
            id: price
            spacing: 10

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; emoji: "💎" }
            Heading { id: amount }
        }
    }
}
