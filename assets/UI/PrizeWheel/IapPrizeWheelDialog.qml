import Kit

// The wheel for sale: one spin of big prizes, bought in the store.
DialogFrame {
    titleKey: "General/prize_wheel_iap_title"
    ribbonColor: Theme.gold

    Script { name: "IapPrizeWheelDialog"; property list<Item> priceLabels: [priceLabel] }
    StateSwitch { id: stateSwitch; cases: ({ spin: buySpinButton, spinning: goodLuck }) }
    Body { key: "General/prize_wheel_iap_body" }
    WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; faceColor: Theme.warm; rimColor: Theme.gold }
    Item {
        width: parent.width
        height: Theme.touch + 30

        Button {
            id: buySpinButton
            anchors.centerIn: parent
            width: 560
            color: Theme.go
            key: ""

            Label { id: priceLabel; anchors.centerIn: parent; size: Theme.heading }
        }
        Heading { id: goodLuck; anchors.centerIn: parent; key: "General/prize_wheel_good_luck"; visible: false }
    }
}
