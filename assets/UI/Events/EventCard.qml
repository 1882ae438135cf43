import Kit

// The running score event in the lobby's list or carousel: its kind, the time left, and a button into it.
Card {
    id: card

    readonly property alias stateSwitch: stateSwitch
    readonly property alias timerText: timerText
    readonly property alias playHighScoreButton: playHighScoreButton
    readonly property alias playTotalScoreButton: playTotalScoreButton

    anchors.fill: parent
    color: stateSwitch.current === "total_score" ? Theme.magic : Theme.calm

    StateSwitch { id: stateSwitch; cases: ({ high_score: [highScoreIcon, highScoreCaption, playHighScoreButton], total_score: [totalScoreIcon, totalScoreCaption, playTotalScoreButton] }) }
    Item {
        id: iconSlot
        x: 28
        anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        width: 150
        height: 150

        Icon { id: highScoreIcon; anchors.fill: parent; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
        Icon { id: totalScoreIcon; anchors.fill: parent; source: "UI/Events/ScoreIcons/TotalScoreEventScoreIcon" }
    }
    Column {
        anchors { left: iconSlot.right; leftMargin: 24; right: playHighScoreButton.left; rightMargin: 16; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        spacing: 6

        Label { width: parent.width; size: 28; opacity: 0.8; key: "General/event_screen_play_free" }
        Label { id: highScoreCaption; width: parent.width; size: 40; key: "General/events_tab_high_score" }
        Label { id: totalScoreCaption; width: parent.width; size: 40; key: "General/events_tab_total_score" }
        Row {
            visible: timerText.text !== ""
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 36; text: "schedule" }
            Label { id: timerText; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; rich: true }
        }
    }
    Button { id: playHighScoreButton; anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter } width: card.width > 900 ? 230 : 180; height: 112; color: Theme.white; key: "General/play" }
    Button { id: playTotalScoreButton; anchors { right: parent.right; rightMargin: 28; verticalCenter: parent.verticalCenter } width: card.width > 900 ? 230 : 180; height: 112; color: Theme.white; key: "General/play" }
}
