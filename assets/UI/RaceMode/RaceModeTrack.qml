import Kit

// The race's track: a lane for each racer, the player's last, from the start at the foot to the goal at the top. A
// balloon rests in the middle of its lane, and its script lifts or lowers it to its score.
Item {
    id: track

    property real laneHeight: 460
    property int laneWidth: 132
    property int balloonSize: 112
    readonly property Item playerBalloon: player
    readonly property list<Item> botBalloons: [bot0, bot1, bot2, bot3]
    readonly property real balloonHeight: player.height

    implicitWidth: lanes.width
    implicitHeight: laneHeight + balloonHeight

    RoundedRectangle {
        id: goalLine
        anchors { left: lanes.left; right: lanes.right; verticalCenter: lanes.top }
        height: 10
        radius: 5
        color: Theme.gold
    }
    RoundedRectangle {
        anchors { left: lanes.left; right: lanes.right; verticalCenter: lanes.bottom }
        height: 6
        radius: 3
        color: Theme.mist
    }
    Row {
        id: lanes

        y: track.balloonHeight / 2
        height: track.laneHeight
        spacing: 12

        Repeater {
            model: 5

            RoundedRectangle {
                width: track.laneWidth
                height: track.laneHeight
                radius: width / 2
                color: Qt.alpha(Theme.night, 0.08)
            }
        }
    }
    Row {
        y: lanes.y
        spacing: lanes.spacing

        Item { width: track.laneWidth; height: track.laneHeight; RaceModePlayerBalloon { id: bot0; anchors.centerIn: parent; size: track.balloonSize; tint: Theme.calm } }
        Item { width: track.laneWidth; height: track.laneHeight; RaceModePlayerBalloon { id: bot1; anchors.centerIn: parent; size: track.balloonSize; tint: Theme.magic } }
        Item { width: track.laneWidth; height: track.laneHeight; RaceModePlayerBalloon { id: bot2; anchors.centerIn: parent; size: track.balloonSize; tint: Theme.warm } }
        Item { width: track.laneWidth; height: track.laneHeight; RaceModePlayerBalloon { id: bot3; anchors.centerIn: parent; size: track.balloonSize; tint: Theme.tripleLetter } }
        Item { width: track.laneWidth; height: track.laneHeight; RaceModePlayerBalloon { id: player; anchors.centerIn: parent; size: track.balloonSize; tint: Theme.gold } }
    }
}
