import Kit

// The picture at the top of a dialog.
Item {
    property alias emoji: icon.emoji
    readonly property bool light: true

    width: 420
    height: 260

    RoundedRectangle { anchors.centerIn: parent; width: 260; height: 260; radius: 130; color: Qt.alpha(Theme.gold, 0.3) }
    RoundedRectangle { anchors.centerIn: parent; width: 216; height: 216; radius: 108; color: Theme.gold }
    Icon { id: icon; anchors.centerIn: parent; size: 140 }
    Icon { y: 30; size: 64; emoji: "✨" }
    Icon { anchors.right: parent.right; y: 160; size: 56; emoji: "✨" }
}
