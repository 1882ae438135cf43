import Kit
import "../Widgets"

// The shop's balances, its way to a promotion code and its list of entries, or its shelves behind a bar of tabs.
// Whoever holds it gives it the `ShopDialog` script.
Item {
    readonly property alias coinWidget: coinWidget
    readonly property alias tileUpgradeWidget: tileUpgradeWidget
    readonly property alias promoCodeButton: promoCodeButton
    readonly property alias list: list
    readonly property alias tabs: tabs
    readonly property alias viewContainer: viewContainer

    Row {
        id: balances
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        ResourceWidget { id: coinWidget }
        ResourceWidget { id: tileUpgradeWidget }
        Button { id: promoCodeButton; width: naturalWidth; height: 84; size: 36; glyph: "redeem"; color: Theme.magic; key: "General/promo_code_title" }
    }
    ShopTabBar { id: tabs; visible: false; anchors { top: balances.bottom; topMargin: Theme.gap } }
    Item {
        id: viewContainer
        anchors { top: tabs.visible ? tabs.bottom : balances.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }
    }
    ScrollingListView {
        id: list
        anchors { top: balances.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: Theme.gap
        cell: ShopListCell {}
    }
}
