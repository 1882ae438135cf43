import Kit

// A running event of my team in the events tab: its kind and the time left. Tapping it opens the event's screen.
Item {
    id: item

    width: parent ? parent.width : 1080
    height: 250

    Script { name: "TeamEventTabItem"; property list<Item> timerLabel: [timeLabel]; property list<Item> timerContainer: [timerRow] }
    StateSwitch { id: stateSwitch; cases: ({ high_score: [highScoreIcon, highScoreName, highScoreCaption], treasure: [treasureIcon, treasureName, treasureCaption] }) }
    Card {
        id: row
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        color: Theme.white

        Item {
            id: picture
            x: Theme.gap
            anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            width: 180
            height: 180

            Icon { id: highScoreIcon; anchors.fill: parent; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
            Icon { id: treasureIcon; anchors.fill: parent; source: "UI/Chests/gold" }
        }
        Column {
            anchors { left: picture.right; right: trailing.left; leftMargin: Theme.gap; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 8

            Label { id: highScoreName; width: parent.width; size: 50; key: "General/team_event_high_score_name" }
            Label { id: treasureName; width: parent.width; size: 50; key: "General/team_event_treasure_name" }
            Caption { id: highScoreCaption; width: parent.width; key: "General/team_event_tab_high_score" }
            Caption { id: treasureCaption; width: parent.width; key: "General/team_event_tab_treasure" }
        }
        Item {
            id: trailing
            anchors { right: parent.right; rightMargin: Theme.gap; top: parent.top; bottom: parent.bottom; bottomMargin: Theme.lip }
            width: 280

            Column {
                anchors.centerIn: parent
                spacing: 8

                Row {
                    id: timerRow
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 40; text: "schedule" }
                    Label { id: timeLabel; anchors.verticalCenter: parent.verticalCenter; width: 220; size: 34 }
                }
                RoundedRectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 220
                    height: 70
                    radius: height / 2
                    color: Theme.go

                    Label { anchors { fill: parent; leftMargin: 16; rightMargin: 16 } horizontalAlignment: Text.AlignHCenter; size: 38; key: "General/events_tab_play" }
                }
            }
        }
    }
}
