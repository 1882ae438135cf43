import Kit

// One reward of a step of the progressive offer.
Item {
    id: cell

    property int size: 150

    width: size
    height: size + 40
    visible: false

    Script { name: "ProgressiveIAPRewardItem" }
    StateSwitch { id: stateSwitch; cases: ({ default: [], expiring_resource: timeTag }) }
    Icon { id: icon; anchors.horizontalCenter: parent.horizontalCenter; size: cell.size * 0.8 }
    Label { id: amountText; anchors { horizontalCenter: parent.horizontalCenter; top: icon.bottom; topMargin: 2 } size: 36; visible: text !== "" }
    RoundedRectangle {
        id: timeTag
        anchors.horizontalCenter: parent.horizontalCenter
        y: -14
        width: timeLabel.implicitWidth + 24
        height: 40
        radius: 20
        color: Theme.calm
        visible: false

        Label { id: timeLabel; anchors.centerIn: parent; size: 26; color: Theme.white }
    }
}
