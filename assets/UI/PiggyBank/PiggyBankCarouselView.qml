import Kit
import "../Widgets"

// The piggy bank as a card of the lobby's carousel.
Item {
    width: 780
    height: 280

    Script { name: "PiggyBankCarouselItem" }
    StateSwitch { id: stateSwitch; cases: ({ open: openChip, "default": [] }) }

    Card {
        id: card

        anchors.fill: parent
        color: Theme.warm

        RoundedRectangle { anchors.centerIn: picture; width: 190; height: 190; radius: 95; color: Theme.frost }
        Icon { id: picture; anchors { right: parent.right; rightMargin: 56; verticalCenter: parent.verticalCenter } size: 132; rotation: 8; emoji: "🐷" }
        Column {
            anchors { left: parent.left; leftMargin: 40; right: picture.left; rightMargin: 40; verticalCenter: parent.verticalCenter }
            spacing: 8

            Heading { width: parent.width; key: "General/piggy_bank_title" }
            Label { id: bodyText; width: parent.width; visible: !openChip.visible; size: Theme.caption }
            Label { id: openChip; width: parent.width; visible: false; size: Theme.caption; key: "General/piggy_bank_carousel_open" }
            Item {
                width: parent.width
                height: 52

                FillBar { id: progressBar; showText: false; anchors.fill: parent; fillColor: Theme.gold }
                Label { id: coinAmountText; anchors.centerIn: parent; size: 30 }
            }
        }
    }
}
