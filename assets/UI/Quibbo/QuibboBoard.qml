import Kit

// Fills the room that it is given with as large tiles as fit.
Item {
    id: board

    property int wordLength: 5
    property int guesses: 6
    property int rows: 6
    readonly property real gap: 16
    readonly property real maxTileSize: 176
    readonly property real tileSize: Math.max(1, Math.min(maxTileSize, (width + gap) / wordLength - gap, (height + gap) / guesses - gap))

    Script {
        name: "QuibboGameBoard"
        property real introAnimDuration: 0.2
        property real introAnimRowDelay: 0.03
        property real introAnimColDelay: 0.02
        property real introAnimSpeedScale: 1
        property real extraGuessAnimDuration: 0.35
        property real extraGuessAnimDelay: 0.05
    }
    Component { id: tileTemplate; QuibboTile { size: board.tileSize } }
    ScrollView {
        id: gameBoardScrollRect
        anchors.centerIn: parent
        width: parent.width
        height: board.guesses * (board.tileSize + board.gap) - board.gap

        Item {
            width: board.width
            height: board.rows * (board.tileSize + board.gap) - board.gap

            Grid { id: tileContainer; anchors.horizontalCenter: parent.horizontalCenter; columns: board.wordLength; spacing: board.gap }
        }
    }
    Item { id: animationContainer; anchors.fill: parent }
}
