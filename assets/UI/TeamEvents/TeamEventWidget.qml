import Kit

// One of my team's two events on the teams tab: its kind, whether it runs, comes or is over, the time to its start or
// end, a button into its screen and one that collects the reward. Its script is a `TeamEventWidget`.
Card {
    id: widget

    width: parent ? parent.width : 1000
    height: 210
    color: backgroundSwitch.current === "active" ? (eventTypeSwitch.current === "Treasure" ? Theme.tripleLetter : Theme.warm) : Theme.calm

    Script { name: "TeamEventWidget" }
    StateSwitch { id: eventTypeSwitch; cases: ({ HighScore: [highScoreIcon, highScoreName], Treasure: [treasureIcon, treasureName] }) }
    StateSwitch { id: backgroundSwitch; cases: ({ inactive: [], active: [] }) }
    StateSwitch {
        id: timerSwitch
        cases: ({ active: [activeState, goButton], coming_soon: comingSoonState, collect: collectButton, none: noneCaption, join_team: joinTeamCaption })
    }

    Item {
        id: iconSlot
        x: 24
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        width: 140
        height: 140

        Icon { id: highScoreIcon; anchors.fill: parent; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
        Icon { id: treasureIcon; anchors.fill: parent; source: "UI/Chests/gold" }
    }
    Column {
        anchors { left: iconSlot.right; leftMargin: Theme.gap; right: trailing.left; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        spacing: 6

        Label { id: highScoreName; width: parent.width; size: 44; key: "General/team_event_high_score_name" }
        Label { id: treasureName; width: parent.width; size: 44; key: "General/team_event_treasure_name" }
        Row {
            id: activeState
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { id: activeTimerText; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
        Row {
            id: comingSoonState
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "hourglass_empty" }
            Label { id: comingSoonTimerText; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
        Caption { id: noneCaption; width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2; key: "General/team_event_widget_none" }
        Caption { id: joinTeamCaption; width: parent.width; wrapMode: Text.WordWrap; maximumLineCount: 2; key: "General/team_event_widget_join_team" }
    }
    Item {
        id: trailing
        anchors { right: parent.right; rightMargin: 24; top: parent.top; bottom: parent.bottom; bottomMargin: Theme.lip }
        width: 230

        Button { id: goButton; anchors.centerIn: parent; width: 220; height: 110; color: Theme.white; key: "General/team_event_widget_go" }
        Button { id: collectButton; anchors.centerIn: parent; width: 220; height: 110; color: Theme.go; key: "General/team_event_widget_collect" }
    }
}
