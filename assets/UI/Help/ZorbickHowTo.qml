import Kit

Illustration {
    id: howTo

    property color accent: Theme.magic

    height: rows.height + 2 * Theme.margin

    Script { name: "ZorbickHowTo" }
    Column {
        id: rows
        x: 52
        y: Theme.margin
        spacing: 10

        TileRow { id: word3; count: 3 }
        TileRow { id: word4; count: 4 }
        TileRow { id: word5; count: 5 }
        TileRow { id: word6; count: 6 }
        TileRow { id: word7; count: 7 }
    }
    Slab {
        x: parent.width - width - 52
        y: 52
        width: 240
        height: 150
        rotation: 6
        color: howTo.accent

        Title { id: zorbickPoints; anchors.centerIn: parent }
    }
}
