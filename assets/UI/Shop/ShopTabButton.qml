import Kit

// One tab of the shop's `ShopTabBar`.
Pressable {
    id: button

    property string tabName
    property Item contents
    property string key

    // The bar holds three to a row.
    width: parent.width / 3
    height: Theme.touch

    Script { name: "TabButton"; property list<Item> labels: [activeLabel, inactiveState] }
    Slab {
        id: activeState
        anchors.fill: parent
        visible: false
        color: Theme.calm
        lip: 8

        Label { id: activeLabel; anchors { fill: parent; margins: 14 } key: button.key; horizontalAlignment: Text.AlignHCenter }
    }
    Label { id: inactiveState; anchors { fill: parent; margins: 14 } key: button.key; soft: true; horizontalAlignment: Text.AlignHCenter }
    TextMetrics { id: natural; font: inactiveState.font; text: inactiveState.text }
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; topMargin: -16 }
        visible: false
        width: Math.max(height, badgeText.width + 28)

        Label { id: badgeText; anchors.centerIn: parent; size: Theme.caption }
    }
}
