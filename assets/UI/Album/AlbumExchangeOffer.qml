import Kit

// One offer of the stars exchange: its pack, its cost and its button. Its script is a `CardStarsExchangePackUI`.
Slab {
    id: offer

    readonly property alias exchangeButton: exchangeButton

    width: 250
    height: 360
    radius: Theme.corner
    color: Theme.sand

    Script { name: "CardStarsExchangePackUI" }
    Item { id: packIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 } width: 170; height: 170 }
    Button {
        id: exchangeButton
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 20 }
        width: parent.width - 36
        height: 110
        color: Theme.go

        Row {
            id: costAmountText
            anchors.centerIn: parent
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 54; emoji: "⭐" }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
        }
    }
}
