import Kit

// One payout choice of the cash-out panel: a gift card, a card of the player's choice or a donation. Its script is a
// `RewardedAppCashOutProductView`; a product's name and logo replace the caption and the emoji.
Card {
    id: choice

    property alias emoji: symbol.text
    property alias captionKey: productName.key

    width: parent ? parent.width : 824
    height: 150
    color: Theme.white

    Script { name: "RewardedAppCashOutProductView"; property Item button: choice }
    StateSwitch { id: productIconSwitch; cases: ({ tremendous: [symbol, productIcon] }) }
    Label { id: symbol; x: Theme.gap; anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 64; text: "🎁" }
    Icon { id: productIcon; x: Theme.gap; anchors { verticalCenter: symbol.verticalCenter } size: 88 }
    Column {
        anchors { left: parent.left; right: parent.right; leftMargin: 130; rightMargin: Theme.gap; verticalCenter: symbol.verticalCenter }
        spacing: 4

        Label { id: productName; width: parent.width; size: 42 }
        Caption { id: minUsdLabel; width: parent.width }
    }
}
