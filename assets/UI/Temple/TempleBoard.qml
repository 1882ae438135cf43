import Kit

// A door's square board: its gems beneath, which a board lists as its children, and its cells over them, row by row.
Item {
    id: board

    property int gridSize: 4
    readonly property real cell: width / gridSize
    readonly property alias grid: grid
    readonly property alias gemLayer: gemLayer
    default property alias gems: gemLayer.data

    RoundedRectangle { anchors { fill: parent; margins: -16 } radius: Theme.corner; color: Qt.tint(Theme.night, Qt.alpha(Theme.creamLip, 0.25)) }
    Item { id: gemLayer; anchors.fill: parent }
    Grid {
        id: grid
        anchors.fill: parent
        columns: board.gridSize

        Repeater { model: board.gridSize * board.gridSize; TempleTileView { width: board.cell; height: board.cell } }
    }
}
