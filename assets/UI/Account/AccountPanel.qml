import Kit

// One panel of the account screen: a cream card that the mascot peers over. Its children are stacked on the card.
Item {
    id: panel

    property alias titleKey: title.key
    default property alias content: column.data

    anchors.fill: parent

    Icon { anchors { horizontalCenter: card.horizontalCenter; bottom: card.top; bottomMargin: -50 } size: 360; source: "UI/Art/Mascot" }
    Slab {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        y: Math.round(panel.height * 0.28)
        width: 940
        height: column.height + 2 * column.y + lip
        radius: Theme.largeCorner
        lip: 18

        Stack {
            id: column
            x: 56
            y: 56
            width: parent.width - 2 * x
            spacing: 32

            Heading { id: title; width: parent.width; size: 62; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
