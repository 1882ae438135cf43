import Kit
import "../../Widgets"

// Something bought with gems.
Slab {
    width: parent ? parent.width : 0
    height: 260
    color: Theme.white

    Script { name: "ShopItemViewBase" }
    Item { id: shopItemIcon; x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; width: 120; height: 120 }
    Column {
        anchors { left: shopItemIcon.right; right: buttons.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: 6

        Label { id: itemName; width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize }
        Label { id: itemDesc; width: parent.width; soft: true }
    }
    Item {
        id: buttons
        anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter }
        width: 250
        height: 132

        CurrencyButton { id: normalPurchaseButton; anchors.fill: parent }
        CurrencyButton { id: normalPurchaseButtonGray; anchors.fill: parent; visible: false; color: Theme.disabled }
    }
}
