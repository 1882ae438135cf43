import Kit

// A player who asked to join, with approve and ignore, and the outcome once chosen. Its script is a `JoinRequestCell`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176

    Script { name: "JoinRequestCell" }
    RoundedRectangle { id: profilePicContainer; x: 20; anchors.verticalCenter: parent.verticalCenter; width: 116; height: 116; radius: 58; color: Theme.water }
    Column {
        anchors { left: profilePicContainer.right; right: buttons.left; margins: 20; verticalCenter: parent.verticalCenter }

        Label { id: screenName; width: parent.width }
        Row {
            spacing: 12

            Caption { key: "General/teamscreens_level" }
            Caption { id: levelLabel }
        }
    }
    Row {
        id: buttons
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        spacing: 12
        visible: !acceptedState.visible && !declinedState.visible

        Button { id: cancelButton; width: 200; height: Theme.touch; color: Theme.disabled; size: Theme.caption; key: "General/teamscreens_request_ignore" }
        PrimaryButton { id: acceptButton; width: 230; height: Theme.touch; size: Theme.caption; key: "General/teamscreens_request_approve" }
    }
    Item {
        id: acceptedState
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: 372
        height: Theme.touch
        visible: false

        AnimatedLabel { id: acceptedAnimatedLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight; color: Theme.go; visible: false }
        Label { id: acceptedLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight; color: Theme.go; key: "General/guild_approved" }
    }
    Item {
        id: declinedState
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: 372
        height: Theme.touch
        visible: false

        AnimatedLabel { id: declinedAnimatedLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight; soft: true; visible: false }
        Label { id: declinedLabel; anchors.fill: parent; horizontalAlignment: Text.AlignRight; soft: true; key: "General/guild_declined" }
    }
}
