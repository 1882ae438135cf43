import Kit

// A team in a list: its emblem, name and members, and a button to join or to ask to join. Its script is a `TeamCell`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176

    Script { name: "TeamCell" }
    Item {
        id: emblemHolder
        x: 20
        anchors.verticalCenter: parent.verticalCenter
        width: 128
        height: 128

        Icon { id: teamEmblem; anchors.fill: parent; size: 128 }
    }
    Column {
        anchors { left: emblemHolder.right; right: action.left; margins: 20; verticalCenter: parent.verticalCenter }

        Label { id: teamName; width: parent.width }
        Caption { id: memberCapacityLabel; width: parent.width }
    }
    Item {
        id: action
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: 250
        height: Theme.touch

        PrimaryButton { id: openJoinButton; anchors.fill: parent; visible: false; key: "Embedded/join" }
        Button { id: approvalNeededButton; anchors.fill: parent; visible: false; glyph: "lock"; key: "Embedded/request_join" }
        Pill { id: waitingPill; anchors.centerIn: parent; height: 76; visible: waitingLabel.visible || waitingLabelAnimated.visible; emoji: "⏳" }
        Label { id: waitingLabel; anchors.centerIn: parent; anchors.horizontalCenterOffset: 28; width: 170; horizontalAlignment: Text.AlignHCenter; size: Theme.caption; visible: false; key: "General/teamscreens_waiting" }
        AnimatedLabel { id: waitingLabelAnimated; anchors.centerIn: parent; anchors.horizontalCenterOffset: 28; width: 170; horizontalAlignment: Text.AlignHCenter; size: Theme.caption; visible: false; key: "General/teamscreens_waiting" }
        Caption { id: fullLabel; anchors.centerIn: parent; visible: false; key: "General/teamscreens_full" }
    }
}
