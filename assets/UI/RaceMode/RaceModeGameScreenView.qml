import Kit

// The race's panel, which slides over the game screen after a turn.
Item {
    id: view

    anchors.fill: parent

    Script {
        name: "RaceModeGameScreenView"
        property list<Item> botBalloons: [bot0, bot1, bot2, bot3]
    }
    Item {
        id: animator

        anchors.fill: parent

        Animator {
            Clip {
                name: "RaceModeOpen"

                ParallelAnimation {
                    NumberAnimation { target: panel; property: "y"; from: -panel.height; to: Theme.margin; duration: 450; easing.type: Easing.OutBack }
                    NumberAnimation { target: scrim; property: "opacity"; from: 0; to: 1; duration: 300 }
                }
            }
            Clip {
                name: "RaceModeClose"

                ParallelAnimation {
                    NumberAnimation { target: panel; property: "y"; to: -panel.height; duration: 350; easing.type: Easing.InQuad }
                    NumberAnimation { target: scrim; property: "opacity"; to: 0; duration: 350 }
                }
            }
        }

        Rectangle { id: scrim; anchors.fill: parent; color: Theme.dusk; opacity: 0 }
        Slab {
            id: panel

            x: Theme.margin
            y: -height
            width: parent.width - 2 * Theme.margin
            height: content.height + 2 * Theme.margin + lip
            radius: Theme.largeCorner
            lip: 18

            Column {
                id: content

                x: Theme.margin
                y: Theme.margin
                width: parent.width - 2 * Theme.margin
                spacing: 12

                Label { id: headerText; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: Theme.heading; color: Theme.magic }
                Label { id: bodyText; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: Theme.caption; soft: true }
                Item {
                    width: parent.width
                    height: 60

                    Label { id: goalScoreText; anchors.centerIn: parent; size: Theme.body }
                    Item { id: scoreIncreasePosition; anchors { right: parent.right; rightMargin: 90; verticalCenter: parent.verticalCenter } }
                }
                Item {
                    id: raceArea

                    readonly property int laneWidth: 150
                    readonly property real laneHeight: 380

                    width: parent.width
                    height: laneHeight + 170

                    RoundedRectangle { anchors { left: lanes.left; right: lanes.right; verticalCenter: lanes.top } height: 10; radius: 5; color: Theme.gold }
                    RoundedRectangle { anchors { left: lanes.left; right: lanes.right; verticalCenter: lanes.bottom } height: 6; radius: 3; color: Theme.mist }
                    // The player's lane moves among the others to its place in the race, the lowest scores on the left.
                    Row {
                        id: lanes

                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 85
                        height: raceArea.laneHeight
                        spacing: 16

                        Item { width: raceArea.laneWidth; height: raceArea.laneHeight; RaceModePlayerBalloon { id: bot0; anchors.centerIn: parent; tint: Theme.calm } }
                        Item { width: raceArea.laneWidth; height: raceArea.laneHeight; RaceModePlayerBalloon { id: bot1; anchors.centerIn: parent; tint: Theme.magic } }
                        Item { width: raceArea.laneWidth; height: raceArea.laneHeight; RaceModePlayerBalloon { id: bot2; anchors.centerIn: parent; tint: Theme.warm } }
                        Item { width: raceArea.laneWidth; height: raceArea.laneHeight; RaceModePlayerBalloon { id: bot3; anchors.centerIn: parent; tint: Theme.tripleLetter } }
                        Item {
                            width: raceArea.laneWidth
                            height: raceArea.laneHeight

                            RaceModePlayerBalloon {
                                id: playerRaceBalloon

                                anchors.centerIn: parent
                                tint: Theme.gold
                                z: 1

                                Item {
                                    id: playerWinningRays

                                    anchors.centerIn: parent
                                    anchors.verticalCenterOffset: -18
                                    z: -1
                                    visible: false

                                    NumberAnimation on rotation { running: playerWinningRays.visible; from: 0; to: 360; duration: 6000; loops: Animation.Infinite }
                                    Repeater {
                                        model: 6

                                        RoundedRectangle {
                                            anchors.centerIn: parent
                                            width: 260
                                            height: 34
                                            radius: 17
                                            rotation: index * 30
                                            color: Qt.alpha(Theme.gold, 0.45)
                                        }
                                    }
                                }
                                Label { id: scoreIncrease; anchors.centerIn: parent; visible: false; size: Theme.title; color: Theme.go; style: Text.Outline; styleColor: Theme.white }
                            }
                        }
                    }
                }
            }
        }
    }
}
