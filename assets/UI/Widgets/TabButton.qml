import Kit

// One tab of a `TabBar`.
Pressable {
    id: button

    property string tabName
    property Item contents
    property string key

    width: parent.width / Math.max(1, parent.visibleChildren.length)
    height: parent.height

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
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; topMargin: -16 }
        visible: false
        width: Math.max(height, badgeText.width + 28)

        Label { id: badgeText; anchors.centerIn: parent; size: Theme.caption }
    }
}
