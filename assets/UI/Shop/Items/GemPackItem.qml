import Kit

// A pack of gems sold in the store.
Slab {
    width: parent ? parent.width : 0
    height: 260
    color: Theme.white

    Script { name: "ShopItemViewBase" }
    Item { id: shopItemIcon; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; width: 120; height: 120 }
    Column {
        anchors { left: shopItemIcon.right; right: iapPurchaseButton.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 6

        Label { id: itemName; width: parent.width }
        Label { id: itemDesc; width: parent.width; soft: true }
        // The badges take a second line where the language needs it, never the room of the button.
        Flow {
            width: parent.width
            spacing: 12

            Badge { id: mostPopularBadge; visible: false; color: Theme.magic; key: "Shop/shop_most_popular" }
            Badge { id: bestValueBadge; visible: false; color: Theme.gold; key: "Shop/shop_best_value" }
            Badge {
                id: bonusPercentageBadge
                visible: false
                width: bonusPercentageLabel.implicitWidth + 28
                color: Theme.warm

                Label { id: bonusPercentageLabel; anchors.centerIn: parent; size: parent.height * 0.6 }
            }
        }
    }
    ButtonFace {
        id: iapPurchaseButton
        anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        width: 250
        color: Theme.go

        Label { id: iapPurchaseLabel; anchors.centerIn: parent; width: parent.width - 2 * Theme.gap; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    }
}
