import Kit
import "../Offers"
import "../Widgets"

// A running offer among the shop's entries. Its look follows the offer's presentation.
Slab {
    width: parent ? parent.width : 0
    height: 420
    color: Theme.magic

    Script { name: "ShopItemLTOView"; property list<Item> items: [first, second, third] }
    PresentationBinding { colorId: "background" }
    Column {
        id: texts
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: 8

        Heading { id: nameLabel; width: parent.width - timer.width - Theme.gap }
        Label { id: discountLabel; width: parent.width; size: Theme.caption; color: Theme.gold }
    }
    Row {
        id: timer
        anchors { right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: 10

        Glyph { anchors.verticalCenter: parent.verticalCenter; text: "schedule"; size: Theme.caption }
        Figures { id: timeRemainingLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
    }
    Row {
        anchors { left: parent.left; leftMargin: Theme.margin; bottom: parent.bottom; bottomMargin: Theme.margin + Theme.lip }
        spacing: Theme.gap

        GrantCell { id: first; size: 140 }
        GrantCell { id: second; size: 140 }
        GrantCell { id: third; size: 140 }
    }
    ButtonFace {
        id: iapPurchaseButton
        anchors { right: parent.right; rightMargin: Theme.margin; bottom: parent.bottom; bottomMargin: Theme.margin + Theme.lip }
        width: 280
        color: Theme.go

        Label { id: iapPurchaseLabel; anchors.centerIn: parent; width: parent.width - 2 * Theme.gap; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    }
}
