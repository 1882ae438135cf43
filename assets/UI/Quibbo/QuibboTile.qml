import Kit

// `look` is a `QuibboGameBoardTile::TileState`: normal, highlighted, correct, in the word, not used.
Item {
    id: tile

    property real size: 132
    property int look: 0
    property alias letter: letterText.text
    readonly property bool filled: look > 1 || letter !== ""

    width: size
    height: size

    Script {
        name: "QuibboGameBoardTile"
        property real slScale: 0.3
        property real slDuration: 0.16
        property real lrDuration: 0.3
        property real lrDelay: 0.13
        property real wcDuration: 0.45
        property real wcDelay: 0.07
        property real wcUpOffset: 50
        property real wcDownOffset: -12
        property real iwDuration: 0.3
        property real iwFadeDuration: 0.25
        property real iwOffset: 18
    }
    Item {
        id: container
        anchors.fill: parent

        RoundedRectangle {
            anchors.fill: parent
            visible: !tile.filled
            radius: face.radius
            color: Theme.frost

            // The rim apart, as the board's squares have theirs.
            RoundedRectangle { anchors.fill: parent; visible: tile.look === 1; radius: parent.radius; color: "transparent"; border { width: 6; color: Theme.white } }
        }
        Slab {
            id: face
            anchors.fill: parent
            visible: tile.filled
            radius: tile.size * 0.2
            lip: tile.size * 0.07
            color: [Theme.cream, Theme.cream, Theme.go, Theme.gold, Theme.ink][tile.look]

            Label { id: letterText; anchors.centerIn: parent; size: tile.size * 0.58 }
        }
        RoundedRectangle { id: invalidState; anchors.fill: parent; opacity: 0; radius: face.radius; color: Qt.alpha(Theme.alert, 0.5) }
    }
}
