import Kit

// A running event of my team in the lobby's list: its kind, the time left, and a button into it.
Card {
    id: card

    readonly property alias stateSwitch: stateSwitch
    readonly property alias playButton: playButton
    readonly property alias timerContainer: timerContainer
    readonly property alias timerLabel: timerLabel

    anchors.fill: parent
    color: stateSwitch.current === "treasure" ? Theme.tripleLetter : Theme.warm

    StateSwitch { id: stateSwitch; cases: ({ high_score: [highScoreIcon, highScoreName], treasure: [treasureIcon, treasureName] }) }
    Item {
        id: iconSlot
        x: 28
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        width: 150
        height: 150

        Icon { id: highScoreIcon; anchors.fill: parent; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
        Icon { id: treasureIcon; anchors.fill: parent; source: "UI/Chests/gold" }
    }
    Column {
        anchors { left: iconSlot.right; leftMargin: 24; right: playButton.left; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        spacing: 6

        Label { width: parent.width; size: 28; opacity: 0.8; key: "General/team_event_lobby_caption" }
        Label { id: highScoreName; width: parent.width; size: 40; key: "General/team_event_high_score_name" }
        Label { id: treasureName; width: parent.width; size: 40; key: "General/team_event_treasure_name" }
        Row {
            id: timerContainer
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
        }
    }
    Button { id: playButton; anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter } width: card.width > 900 ? 230 : 180; height: 112; color: Theme.white; key: "General/play" }
}
