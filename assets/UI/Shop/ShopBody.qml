import Kit
import "../Widgets"

// The shop's balances and its list of entries. Whoever holds it gives it the `ShopDialog` script.
Item {
    readonly property alias coinWidget: coinWidget
    readonly property alias tileUpgradeWidget: tileUpgradeWidget
    readonly property alias list: list

    Row {
        id: balances
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        ResourceWidget { id: coinWidget }
        ResourceWidget { id: tileUpgradeWidget }
    }
    ScrollingListView {
        id: list
        anchors { top: balances.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: Theme.gap
        cell: ShopListCell {}
    }
}
