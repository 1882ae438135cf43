import Kit

// Pick-a-prize as a card of the lobby's carousel.
Item {
    width: 780
    height: 280

    Script { name: "PickPrizeCarouselView" }
    StateSwitch { id: stateSwitch; cases: ({ play: playBody, play_again: [againRow] }) }
    Card {
        anchors.fill: parent
        color: Theme.skyTop

        Glyph { id: picture; anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter } text: "auto_awesome"; size: 150; color: Theme.gold }
        Column {
            anchors { left: parent.left; leftMargin: 40; right: picture.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
            spacing: 8

            Heading { width: parent.width; key: "General/pick_prize_title"; color: Theme.white }
            Caption { id: playBody; width: parent.width; key: "General/pick_prize_carousel_body"; color: Theme.mist }
            Row {
                id: againRow
                visible: false
                spacing: 12

                Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/pick_prize_next_trip"; color: Theme.mist }
                Caption { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; color: Theme.white }
            }
            Button { id: playButton; width: 300; height: 96; color: Theme.go; key: "General/pick_prize_play" }
        }
    }
}
