import Kit

// An animal on a pale disc.
RoundedRectangle {
    property alias emoji: face.emoji
    property color tint: Theme.doubleLetter

    radius: width / 2
    color: Qt.tint(Theme.white, Qt.alpha(tint, 0.32))

    Icon { id: face; anchors.centerIn: parent; size: parent.width * 0.66 }
}
