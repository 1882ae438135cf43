import Kit

// One tab of a `TabBar`.
Pressable {
    id: button

    property string tabName
    property Item contents
    property string key

    // The room that its label asks for, at the label's own size.
    readonly property real need: natural.advanceWidth + 2 * 14

    // The tabs share the bar evenly while every label fits its even share; otherwise each takes a share in step with
    // what it needs, so a long word borrows room from the short ones beside it.
    width: {
        const tabs = parent.visibleChildren
        const even = parent.width / Math.max(1, tabs.length)
        let total = 0, widest = 0
        for (let i = 0; i < tabs.length; ++i) {
            // Whatever else the bar shows asks for no room.
            const asked = tabs[i].need || 0
            total += asked
            widest = Math.max(widest, asked)
        }
        return widest <= even ? even : parent.width * need / total
    }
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
    TextMetrics { id: natural; font: inactiveState.font; text: inactiveState.text }
    Badge {
        id: badgeContainer
        anchors { right: parent.right; top: parent.top; topMargin: -16 }
        visible: false
        width: Math.max(height, badgeText.width + 28)

        Label { id: badgeText; anchors.centerIn: parent; size: Theme.caption }
    }
}
