import Kit

// The socket of a gem on a door, which shows the gem once it has been uncovered.
RoundedRectangle {
    id: socket

    property alias source: picture.source
    readonly property alias gem: picture

    width: 96
    height: 96
    radius: 28
    color: Qt.alpha(Theme.night, 0.45)
    border { width: 4; color: Theme.creamLip }

    Icon { id: picture; anchors { fill: parent; margins: 10 } visible: false }
}
