import Kit
import "../Lobby"

// The daily goals' cell of the achievements list: a goal from each of the two groups, and the time until new ones.
// Its script is an `AchievementUIDailyContainer`.
Item {
    id: container

    width: parent ? parent.width : 1080
    height: 96 + 2 * 300

    Script { name: "AchievementUIDailyContainer"; property list<Item> dailyUis: [firstGoal, secondGoal] }
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: 96

        Label { anchors { left: parent.left; right: timer.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/daily_goals_title"; size: Theme.heading }
        Chip {
            id: timer
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            height: 60

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { anchors.verticalCenter: parent.verticalCenter; key: "General/daily_goals_next"; size: 32 }
            Label { id: timeTillNextText; anchors.verticalCenter: parent.verticalCenter; size: 32 }
        }
        Label { id: timeLeftText; visible: false }
    }
    Column {
        anchors { top: header.bottom; left: parent.left; right: parent.right }

        AchievementCell { id: firstGoal; daily: true }
        AchievementCell { id: secondGoal; daily: true }
    }
}
