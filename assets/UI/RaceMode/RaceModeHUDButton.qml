import Kit

// The race's pill on the home tab, as wide as what it says, so that the pills beside it keep their words.
Item {
    id: pill

    // What the state on show says, at its own size.
    readonly property real contentWidth: stateSwitch.current === "active"
        ? Math.max(scoreRow.width, Math.ceil(timerMetrics.advanceWidth))
        : Math.ceil(captionMetrics.advanceWidth)

    implicitWidth: Math.min(290, 36 + 50 + 14 + contentWidth + 28)
    implicitHeight: 96

    Script { name: "RaceModeHUDButton" }
    StateSwitch { id: stateSwitch; cases: ({ start: startLabel, active: [scoreRow, timerLabel], won: wonLabel, lost: lostLabel }) }

    Pressable {
        id: button

        anchors.fill: parent

        Panel {
            anchors { left: parent.left; right: parent.right; leftMargin: 36; verticalCenter: parent.verticalCenter }
            height: pill.height * 0.8
            radius: height / 2

            Item {
                anchors { fill: parent; leftMargin: 50; rightMargin: 14 }

                Label { id: startLabel; anchors.fill: parent; horizontalAlignment: Text.AlignHCenter; size: Theme.caption; key: "General/race_mode_hud_start" }
                Label { id: wonLabel; anchors.fill: parent; horizontalAlignment: Text.AlignHCenter; visible: false; size: Theme.caption; color: Theme.gold; key: "General/race_mode_hud_won" }
                Label { id: lostLabel; anchors.fill: parent; horizontalAlignment: Text.AlignHCenter; visible: false; size: Theme.caption; key: "General/race_mode_hud_lost" }
                Row {
                    id: scoreRow
                    anchors { left: parent.left; top: parent.top; topMargin: 4 }
                    visible: false
                    spacing: 6

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 30; text: "flag"; color: Theme.gold }
                    Label { id: scoreLabel; anchors.verticalCenter: parent.verticalCenter; size: 30 }
                }
                Label { id: timerLabel; anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 4 } visible: false; size: 26; soft: true }
            }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; emoji: "🎈" }
    }
    TextMetrics {
        id: captionMetrics
        font: startLabel.font
        text: stateSwitch.current === "won" ? wonLabel.text : stateSwitch.current === "lost" ? lostLabel.text : startLabel.text
    }
    TextMetrics { id: timerMetrics; font: timerLabel.font; text: timerLabel.text }
}
