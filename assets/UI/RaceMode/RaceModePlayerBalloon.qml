import Kit
import "../Widgets"

// One racer: a balloon that holds their picture, with their score on a chip below. Its script places it on its lane.
Item {
    id: balloon

    // The player's own balloon is gold, the bots' take the other colours.
    property color tint: Theme.calm
    property int size: 120

    width: size
    height: size + 36

    Script { name: "RaceModePlayerBalloon" }

    RoundedRectangle { x: parent.width / 2 - 2; y: balloon.size - 6; width: 4; height: 34; radius: 2; color: Theme.mist }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: balloon.size - 14
        width: 22
        height: 22
        rotation: 45
        color: balloon.tint
    }
    RoundedRectangle {
        id: body
        width: balloon.size
        height: balloon.size
        radius: width / 2
        color: balloon.tint
        border { width: 6; color: Qt.lighter(balloon.tint, 1.3) }

        PlayerBadge { id: profileWidget; anchors.centerIn: parent; size: balloon.size - 28 }
    }
    Panel {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: Math.max(balloon.size * 0.8, scoreLabel.implicitWidth + 28)
        height: 50
        radius: 25
        color: Theme.night

        Label { id: scoreLabel; anchors.centerIn: parent; size: 30; color: Theme.gold }
    }
}
