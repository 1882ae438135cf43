import Kit

DialogFrame {
    titleKey: "General/race_mode_title"
    ribbonColor: Theme.magic

    Script {
        name: "RaceModeStartDialog"
        property Item stateSwitchTier: tier.stateSwitch
        property list<Item> rewardAmtLabel: [prize.rewardLabel]
        property list<Item> rewardMoreLabel: [prize.moreLabel]
        property Item timerLabel: prize.timeLabel
        property Item playerBalloon: track.playerBalloon
        property list<Item> botBalloons: track.botBalloons
    }
    StateSwitch { id: stateSwitch; cases: ({ start: tier, lost: [track, lostBody] }) }

    RaceModeTier { id: tier; anchors.horizontalCenter: parent.horizontalCenter }
    RaceModeTrack { id: track; anchors.horizontalCenter: parent.horizontalCenter; visible: false; laneHeight: 300; balloonSize: 104 }
    Body { id: lostBody; visible: false; key: "General/race_mode_start_lost" }
    Body { id: bodyLabel }
    RaceModePrize { id: prize; anchors.horizontalCenter: parent.horizontalCenter; timeKey: "General/race_mode_length" }
    PrimaryButton { id: joinButton; anchors.horizontalCenter: parent.horizontalCenter; width: 600; glyph: "flag"; key: "General/race_mode_join" }
}
