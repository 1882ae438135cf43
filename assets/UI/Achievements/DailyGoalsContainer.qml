import Kit
import "../Lobby"

// The daily goals' cell of the achievements list: a goal from each of the two groups, and the time until new ones.
// Its script is an `AchievementUIDailyContainer`.
// Where room is short, as after a match, the two goals stand side by side.
Item {
    id: container

    property bool sideBySide: false
    property alias firstGoal: firstGoal
    property alias secondGoal: secondGoal

    width: parent ? parent.width : 1080
    height: header.height + (sideBySide ? 1 : 2) * firstGoal.height

    Script { name: "AchievementUIDailyContainer"; property list<Item> dailyUis: [firstGoal, secondGoal] }
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: container.sideBySide ? 72 : 96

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
    Grid {
        anchors { top: header.bottom; left: parent.left; right: parent.right }
        columns: container.sideBySide ? 2 : 1

        AchievementCell { id: firstGoal; width: parent.width / parent.columns; daily: true; compact: container.sideBySide; narrow: container.sideBySide; inset: container.sideBySide ? Theme.gap / 2 : Theme.margin }
        AchievementCell { id: secondGoal; width: parent.width / parent.columns; daily: true; compact: container.sideBySide; narrow: container.sideBySide; inset: container.sideBySide ? Theme.gap / 2 : Theme.margin }
    }
}
