import Kit

// A value out of a total. Its script is a `ProgressBar`.
Panel {
    id: bar

    property real fraction: 0
    property bool fillVertically: false
    property color fillColor: Theme.go
    property real minProgressBarWidth: track.height
    property real minProgressBarHeight: track.width
    property alias showText: progressBarText.visible

    implicitWidth: 600
    implicitHeight: 60
    radius: Math.min(width, height) / 2

    Script { name: "ProgressBar" }
    Item {
        id: track
        anchors { fill: parent; margins: 6 }

        RoundedRectangle {
            id: progressBar
            anchors.bottom: parent.bottom
            visible: false
            width: bar.fillVertically ? track.width : Math.max(bar.minProgressBarWidth, track.width * bar.fraction)
            height: bar.fillVertically ? Math.max(bar.minProgressBarHeight, track.height * bar.fraction) : track.height
            radius: bar.radius
            color: bar.fillColor
        }
    }
    Label { id: progressBarText; anchors.centerIn: parent; size: Theme.caption }
}
