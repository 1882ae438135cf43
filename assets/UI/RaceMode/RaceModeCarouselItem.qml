import Kit

// The race as a card of the lobby's carousel.
Item {
    width: 780
    height: 280

    Script { name: "RaceModeCarouselItem" }
    StateSwitch {
        id: stateSwitch
        cases: ({ start: startText, active: [activeText, timerRow], over_timesup: timesUpText, over_lost: lostText,
                  over_firstplace: firstText, over_otherplace: otherText })
    }
    StateSwitch { id: presentationStateSwitch; cases: ({ pond: pondArt }) }

    Card {
        id: card

        anchors.fill: parent
        color: Theme.magic

        Item {
            id: picture
            anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
            width: 190
            height: 190

            RoundedRectangle { anchors.fill: parent; radius: width / 2; color: Theme.frost }
            Icon { id: pondArt; anchors.centerIn: parent; size: 132; rotation: -6; emoji: "🎈" }
        }
        Column {
            anchors { left: parent.left; leftMargin: 40; right: picture.left; rightMargin: 30; verticalCenter: parent.verticalCenter }
            spacing: 6

            Heading { width: parent.width; key: "General/race_mode_title" }
            Label { id: startText; width: parent.width; size: Theme.caption; key: "General/race_mode_carousel_start" }
            Label { id: activeText; width: parent.width; visible: false; size: Theme.caption; key: "General/race_mode_carousel_active" }
            Label { id: timesUpText; width: parent.width; visible: false; size: Theme.caption; key: "General/race_mode_carousel_timesup" }
            Label { id: lostText; width: parent.width; visible: false; size: Theme.caption; key: "General/race_mode_carousel_lost" }
            Label { id: firstText; width: parent.width; visible: false; size: Theme.caption; key: "General/race_mode_carousel_first" }
            Label { id: otherText; width: parent.width; visible: false; size: Theme.caption; key: "General/race_mode_carousel_other" }
            Row {
                spacing: Theme.gap

                Panel {
                    width: 150
                    height: 76
                    radius: 38

                    Column {
                        anchors.centerIn: parent
                        Label { anchors.horizontalCenter: parent.horizontalCenter; size: 24; soft: true; key: "General/race_mode_rank" }
                        Label { id: rankLabel; anchors.horizontalCenter: parent.horizontalCenter; size: 32 }
                    }
                }
                Panel {
                    width: 150
                    height: 76
                    radius: 38

                    Column {
                        anchors.centerIn: parent
                        Label { anchors.horizontalCenter: parent.horizontalCenter; size: 24; soft: true; key: "General/race_mode_score" }
                        Label { id: scoreLabel; anchors.horizontalCenter: parent.horizontalCenter; size: 32; color: Theme.gold }
                    }
                }
                Row {
                    id: timerRow
                    anchors.verticalCenter: parent.verticalCenter
                    visible: false
                    spacing: 6

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 40; text: "timer" }
                    Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
                }
                Badge { id: claimButton; anchors.verticalCenter: parent.verticalCenter; visible: false; color: Theme.go; key: "General/race_mode_claim" }
                Badge { id: playButton; anchors.verticalCenter: parent.verticalCenter; visible: false; color: Theme.calm; key: "General/race_mode_play" }
            }
        }
    }
}
