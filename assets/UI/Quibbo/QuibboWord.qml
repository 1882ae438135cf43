import Kit

// Five tiles. Bind it as `Elements<QuibboGameBoardTile>`, or give it a `word` to show.
Row {
    id: row

    property string word
    property var looks: [2, 2, 2, 2, 2]
    property real size: 132

    spacing: 14

    Repeater {
        model: 5

        QuibboTile { required property int index; size: row.size; look: row.looks[index]; letter: row.word.charAt(index) }
    }
}
