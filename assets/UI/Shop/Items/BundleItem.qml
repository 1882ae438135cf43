import Kit
import "../../Widgets"

// A bundle: each of its goods in a cell of its own.
Slab {
    width: parent ? parent.width : 0
    height: 380
    color: Theme.white

    Script { name: "ShopItemBundleView"; property list<Item> items: [first, second, third] }
    Row {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.gap

        Heading { id: bundleName; width: parent.width - adFreeDaysLabel.width - Theme.gap }
        Label { id: adFreeDaysLabel; anchors.verticalCenter: parent.verticalCenter; soft: true }
    }
    Row {
        anchors { left: parent.left; leftMargin: Theme.margin; bottom: parent.bottom; bottomMargin: Theme.margin + Theme.lip }
        spacing: Theme.gap

        GrantCell { id: first; size: 150; color: Theme.cream }
        GrantCell { id: second; size: 150; color: Theme.cream }
        GrantCell { id: third; size: 150; color: Theme.cream }
    }
    ButtonFace {
        id: iapPurchaseButton
        anchors { right: parent.right; rightMargin: Theme.margin; bottom: parent.bottom; bottomMargin: Theme.margin + Theme.lip }
        width: 280
        color: Theme.go

        Label { id: iapPurchaseLabel; anchors.centerIn: parent; width: parent.width - 2 * Theme.gap; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    }
}
