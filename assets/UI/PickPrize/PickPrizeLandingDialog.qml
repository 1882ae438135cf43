import Kit

// The way into pick-a-prize: play, or during the cool-down play again for tickets or a video.
DialogFrame {
    titleKey: "General/pick_prize_title"
    ribbonColor: Theme.magic

    Script { name: "PickPrizeLandingDialog"; property list<Item> playAgainCostLabel: [costLabel] }
    StateSwitch {
        id: stateSwitch
        cases: ({ "play_first": [firstBody, playButton], "play": [playBody, playButton], "play_again_rv": [againBody, playAgainRvButton, ticketRow], "play_again": [againBody, ticketRow] })
    }

    Glyph { anchors.horizontalCenter: parent.horizontalCenter; text: "auto_awesome"; size: 150; color: Theme.magic }
    Body { id: firstBody; key: "General/pick_prize_landing_first"; visible: false }
    Body { id: playBody; key: "General/pick_prize_landing_play"; visible: false }
    Body { id: againBody; key: "General/pick_prize_landing_again"; visible: false }
    Row {
        id: timerContainer
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12

        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/pick_prize_next_trip"; color: Theme.softInk }
        Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
    }
    PickPrizeRewardPath { id: rewardPath; anchors.horizontalCenter: parent.horizontalCenter }
    PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/pick_prize_play"; visible: false }
    Button { id: playAgainRvButton; anchors.horizontalCenter: parent.horizontalCenter; width: 560; height: 130; color: Theme.magic; glyph: "smart_display"; key: "General/pick_prize_play_again_free"; visible: false }
    Row {
        id: ticketRow
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap
        visible: false

        Button { id: playAgainButton; width: 460; height: 130; color: Theme.go; key: "General/pick_prize_play_again" }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; source: "UI/Icons/Resource/EventTicketIcon" }
            Label { id: costLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
        }
    }
}
