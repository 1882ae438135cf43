import Kit

// The daily tasks as a card of the lobby's carousel: how many are done, and the gold chest once all are. Its script
// is a `DailyTasksCarouselView`; a tap on the card opens the tasks.
Item {
    width: 780
    height: 280

    Script { name: "DailyTasksCarouselView" }
    StateSwitch { id: stateSwitch; cases: ({ view: viewCaption, claim: [claimButton, chestGlow] }) }

    Card {
        id: viewButton

        anchors.fill: parent
        color: Theme.warm

        RoundedRectangle { id: chestGlow; anchors.centerIn: picture; width: 190; height: 190; radius: 95; color: Qt.alpha(Theme.gold, 0.5) }
        RoundedRectangle { anchors.centerIn: picture; width: 190; height: 190; radius: 95; color: Theme.frost; visible: !chestGlow.visible }
        Icon { id: picture; anchors { right: parent.right; rightMargin: 60; top: parent.top; topMargin: claimButton.visible ? 10 : 56 } size: claimButton.visible ? 120 : 140; source: "UI/Chests/gold" }
        Column {
            anchors { left: parent.left; leftMargin: 40; right: parent.right; rightMargin: claimButton.visible ? 284 : 240; verticalCenter: parent.verticalCenter }
            spacing: 10

            Heading { width: parent.width; key: "General/daily_tasks_title" }
            Label { id: viewCaption; width: parent.width; size: Theme.caption; key: "General/daily_tasks_chest"; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; height: 88 }
            Item {
                width: parent.width
                height: 52

                ProgressBar { id: taskProgressBar; anchors.fill: parent; fillColor: Theme.gold }
                Label { id: taskProgressText; anchors.centerIn: parent; size: 30 }
            }
        }
    }
    PrimaryButton { id: claimButton; anchors { right: parent.right; rightMargin: 40; bottom: parent.bottom; bottomMargin: 30 } width: 220; height: 100; key: "General/daily_tasks_claim"; size: 38 }
}
