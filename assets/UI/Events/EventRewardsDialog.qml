import Kit

// The prize of an ended event: my place, the prize and a button that collects it.
DialogFrame {
    id: frame

    titleKey: "Events/Event_RewardsHeader"
    ribbonColor: Theme.gold
    closable: false

    Script {
        name: "EventRewardsDialog"
        property Item headerText: frame.titleLabel
    }
    Panel {
        width: 300
        height: 84
        radius: height / 2

        Icon { x: 16; anchors.verticalCenter: parent.verticalCenter; size: 62; emoji: "💎" }
        Figures { id: coinHUDLabel; anchors { left: parent.left; right: parent.right; leftMargin: 90; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 40; horizontalAlignment: Text.AlignHCenter }
    }
    Item {
        id: loadingState
        width: parent.width
        height: 200

        Spinner { anchors.centerIn: parent }
    }
    EmptyState { id: loadingFailedState; emoji: "🐸"; key: "General/event_board_empty" }
    Stack {
        id: loadedState

        Body { id: bodyText }
        Stack {
            id: hasRewardState

            Item {
                width: 260
                height: 260

                Icon { id: iconHolder; anchors.fill: parent; emoji: "🎁" }
            }
            AnimatedLabel { id: quantityLabel; size: Theme.title; horizontalAlignment: Text.AlignHCenter }
        }
        Card {
            id: button
            width: 480
            height: 132
            color: Theme.go

            Label { id: buttonText; anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin; bottomMargin: Theme.lip } size: Theme.heading; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
