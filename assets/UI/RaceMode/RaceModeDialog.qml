import Kit

DialogFrame {
    titleKey: "General/race_mode_title"
    ribbonColor: Theme.magic

    Script {
        name: "RaceModeDialog"
        property Item stateSwitchTier: tier.stateSwitch
        property list<Item> rewardAmtLabel: [prize.rewardLabel]
        property list<Item> rewardMoreLabel: [prize.moreLabel]
        property Item timerLabel: prize.timeLabel
        property Item playerRaceBalloon: track.playerBalloon
        property list<Item> botBalloons: track.botBalloons
        property list<Item> scoreGoalPoints: [point0, point1, point2, point3, point4, point5]
    }
    StateSwitch {
        id: stateSwitch
        cases: ({ starting: [race, startingBanner], active: [race, playButton], player_won: [wonView, claimButton] })
    }

    Item {
        id: race

        width: parent.width
        height: track.height + 70

        Label { id: goalAmtLabel; anchors { right: parent.right; top: parent.top } size: Theme.caption; color: Theme.magic }
        Item {
            id: scale
            anchors { left: parent.left; top: track.top; topMargin: track.balloonHeight / 2 }
            width: 90
            height: track.laneHeight

            // From the goal at the top down to 0.
            Column {
                anchors.fill: parent
                spacing: (parent.height - 6 * 40) / 5

                Label { id: point5; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
                Label { id: point4; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
                Label { id: point3; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
                Label { id: point2; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
                Label { id: point1; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
                Label { id: point0; width: parent.width; height: 40; horizontalAlignment: Text.AlignRight; size: 28; soft: true }
            }
        }
        RaceModeTrack {
            id: track
            anchors { right: parent.right; top: parent.top; topMargin: 50 }
            laneHeight: 440
            laneWidth: 128
            balloonSize: 104
        }
        Panel {
            id: startingBanner

            anchors.centerIn: track
            width: startingLabel.implicitWidth + 2 * Theme.margin
            height: 130
            radius: height / 2
            color: Theme.magic
            visible: false

            Label { id: startingLabel; anchors.centerIn: parent; size: Theme.heading; color: Theme.white; key: "General/race_mode_starting" }
        }
    }
    Item {
        id: wonView

        width: parent.width
        height: 430
        visible: false

        RoundedRectangle { anchors.centerIn: playerWonBalloon; width: 330; height: 330; radius: 165; color: Qt.alpha(Theme.gold, 0.35) }
        RaceModePlayerBalloon { id: playerWonBalloon; anchors.centerIn: parent; size: 220; tint: Theme.gold }
        Icon { x: 120; y: 40; size: 72; emoji: "✨" }
        Icon { x: 130; y: 270; size: 64; emoji: "🎉" }
        RaceModeTier { id: tier; anchors { right: parent.right; bottom: parent.bottom } scale: 0.5; transformOrigin: Item.BottomRight }
    }
    Body { id: bodyLabel }
    RaceModePrize { id: prize; anchors.horizontalCenter: parent.horizontalCenter; showTime: stateSwitch.current !== "starting"; timeKey: stateSwitch.current === "player_won" ? "" : "General/race_mode_ends_in" }
    PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; width: 600; glyph: "play_arrow"; visible: false; key: "General/race_mode_play" }
    PrimaryButton { id: claimButton; anchors.horizontalCenter: parent.horizontalCenter; width: 600; glyph: "redeem"; visible: false; key: "General/race_mode_claim" }
}
