import Kit

// A gem under a board's tiles; the view puts it over its cells. It names its picture in the door's slot.
Icon {
    id: gem

    property int cellsWide: 1
    property int cellsHigh: 1
    property Item doorGem

    readonly property real cell: parent ? parent.width / parent.parent.gridSize : 100

    width: cell * cellsWide - 24
    height: cell * cellsHigh - 24

    Script { name: "TempleGem"; property int gridWidth: gem.cellsWide; property int gridHeight: gem.cellsHigh; property Item doorGem: gem.doorGem }
}
