import Kit

// A hand that taps the middle of this item, again and again.
Item {
    id: gesture

    property string gestureName
    property bool fromAbove: false
    property real beat: 0

    visible: false
    z: 1

    NumberAnimation on beat { from: 0; to: 1; duration: 1000; loops: Animation.Infinite; running: gesture.visible }

    Script { name: "TutorialGesture" }
    RoundedRectangle {
        anchors.centerIn: parent
        width: 60 + 130 * gesture.beat
        height: width
        radius: width / 2
        color: Theme.clear
        border { width: 8; color: Theme.gold }
        opacity: 1 - gesture.beat
    }
    Icon {
        readonly property real reach: 14 + 36 * Math.sin(Math.PI * gesture.beat)

        x: (parent.width - width) / 2 + 14
        y: parent.height / 2 + (gesture.fromAbove ? -height - reach : reach)
        size: 140
        emoji: gesture.fromAbove ? "👇" : "👆"
    }
}
