import Kit
import "../Game"

Row {
    id: row

    property alias count: tiles.model
    property int size: 96

    spacing: size / 12

    Repeater { id: tiles; GameLetter { size: row.size } }
}
