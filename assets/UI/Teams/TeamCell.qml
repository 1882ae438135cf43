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

        NameLabel { id: teamName; width: parent.width }
        Caption { id: memberCapacityLabel; width: parent.width }
    }
    Item {
        id: action
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        // Room for the waiting pill's hourglass and its word in every language.
        width: 310
        height: Theme.touch

        PrimaryButton { id: openJoinButton; anchors.fill: parent; visible: false; key: "Embedded/join" }
        Button { id: approvalNeededButton; anchors.fill: parent; visible: false; glyph: "lock"; key: "Embedded/request_join" }
        // The pill draws the word beside its hourglass; the row's script shows one of the two labels below, still or
        // popping, and the pill pops with the one that pops.
        Pill {
            id: waitingPill
            anchors.centerIn: parent
            height: 76
            room: parent.width
            visible: waitingLabel.visible || waitingLabelAnimated.visible
            emoji: "⏳"
            key: "General/teamscreens_waiting"
            scale: waitingLabelAnimated.visible ? 0.4 + 0.6 * waitingLabelAnimated.progress : 1
        }
        Label { id: waitingLabel; anchors.fill: waitingPill; visible: false; color: Theme.clear; key: "General/teamscreens_waiting" }
        AnimatedLabel { id: waitingLabelAnimated; anchors.fill: waitingPill; visible: false; color: Theme.clear; key: "General/teamscreens_waiting" }
        Caption { id: fullLabel; anchors.centerIn: parent; visible: false; key: "General/teamscreens_full" }
        Pill { id: memberLabel; anchors.centerIn: parent; height: 76; room: parent.width; visible: false; emoji: "🐸"; key: "General/teamscreens_your_team" }
    }
}
