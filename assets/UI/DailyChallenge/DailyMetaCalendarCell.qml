import Kit

// One day of the month calendar. Its look follows the day: how it was played, and whether it is today.
Card {
    id: cell

    readonly property string look: calendarSwitch.current

    width: 132
    height: 150
    radius: Theme.smallCorner
    interactable: look !== "inactive"
    opacity: look === "inactive" ? 0.35 : 1
    color: ({ "3starred": Theme.gold, todayNotStarted: Theme.go, pastNotStarted: Theme.calm, inactive: Theme.calm })[look] ?? Theme.cream

    Script {
        name: "DailyMetaCalendarCellView"
        property list<Item> indexLabel: [dayNumber]
        property list<Item> timePlayedLabel: [timeLabel]
        property list<Item> stars: [star1, star2, star3]
    }
    StateSwitch { id: stateSwitch; cases: ({ locked: lockMark, notstarted: [], done: [timeLabel, starRow], progress: [progressBar, progressPercentLabel, starRow] }) }
    StateSwitch {
        id: calendarSwitch
        cases: ({ inactive: [], todayNotStarted: [], pastNotStarted: [], inProgress: [], playedNoStars: [], playedNo3Starred: [], "3starred": [] })
    }

    Item {
        id: container
        anchors { fill: parent; bottomMargin: Theme.lip }

        Label { id: dayNumber; x: 14; y: 8; size: 40 }
        Glyph { anchors { right: parent.right; top: parent.top; margins: 10 } size: 40; text: "play_arrow"; visible: cell.look === "todayNotStarted" }
        Icon { id: lockMark; anchors { right: parent.right; top: parent.top; margins: 8 } size: 40; emoji: "🔒" }
        // Between the day's number and the stars' pill, clear of both.
        Caption { id: timeLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: starRow.top; bottomMargin: 3 } size: 24 }
        RoundedRectangle {
            anchors { fill: starRow; margins: -3 }
            visible: starRow.visible
            radius: height / 2
            color: Qt.alpha(Theme.night, 0.22)
        }
        Row {
            id: starRow
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
            spacing: 2

            Item { width: 34; height: 34; Icon { size: 34; emoji: "⭐"; opacity: 0.22 } Icon { id: star1; size: 34; emoji: "⭐" } }
            Item { width: 34; height: 34; Icon { size: 34; emoji: "⭐"; opacity: 0.22 } Icon { id: star2; size: 34; emoji: "⭐" } }
            Item { width: 34; height: 34; Icon { size: 34; emoji: "⭐"; opacity: 0.22 } Icon { id: star3; size: 34; emoji: "⭐" } }
        }
        Item {
            id: progressBar
            anchors { left: parent.left; right: parent.right; bottom: starRow.top; margins: 14; bottomMargin: 8 }
            height: 14

            RoundedRectangle { id: progressFillNegative; anchors.fill: parent; radius: height / 2; color: Theme.creamLip }
            RoundedRectangle { id: progressFillPositive; anchors.fill: parent; radius: height / 2; color: Theme.go }
        }
        Caption { id: progressPercentLabel; anchors { right: parent.right; rightMargin: 10; top: parent.top; topMargin: 14 } size: 22 }
    }
}
