import Kit

// The daily tasks' cell of the achievements list: how many are done, the chest once all are, and the way in. Its
// script is an `AchievementUIDailyTaskContainer`.
Item {
    id: container

    width: parent ? parent.width : 1080
    height: 340

    Script { name: "AchievementUIDailyTaskContainer"; property Item badgeLabel: badgeContainer.label }
    StateSwitch { id: buttonSwitch; cases: ({ view: viewButton, claim: [claimButton, chestGlow] }) }
    Slab {
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin; topMargin: 10; bottomMargin: 10 }
        color: Theme.warm

        RoundedRectangle { id: chestGlow; anchors.centerIn: chest; width: 190; height: 190; radius: 95; color: Qt.alpha(Theme.gold, 0.45) }
        Icon { id: chest; anchors { left: parent.left; leftMargin: 24; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 170; source: "UI/Chests/gold" }
        Column {
            anchors { left: chest.right; leftMargin: 20; right: buttons.left; rightMargin: 20; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 12

            Label { width: parent.width; key: "General/daily_tasks_title"; size: Theme.heading }
            Item {
                width: parent.width
                height: 52

                ProgressBar { id: taskProgressBar; anchors.fill: parent; fillColor: Theme.gold }
                Label { id: taskProgressText; anchors.centerIn: parent; size: 34 }
            }
            Row {
                spacing: 10

                Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
                Label { id: timeLeftText; anchors.verticalCenter: parent.verticalCenter; size: 32 }
            }
        }
        Item {
            id: buttons
            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            width: 240
            height: 120

            Button { id: viewButton; anchors.fill: parent; key: "General/daily_tasks_view"; size: 40; color: Theme.calm }
            PrimaryButton { id: claimButton; anchors.fill: parent; glyph: "redeem"; key: "General/daily_tasks_claim"; size: 40 }
            Badge { id: badgeContainer; anchors { right: parent.right; rightMargin: -14; top: parent.top; topMargin: -20 } }
        }
    }
}
