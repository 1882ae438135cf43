import Kit
import "../Friends"

Panel {
    width: parent.width
    height: 690

    Script { name: "AvatarPicker" }
    ScrollingGridView {
        id: avatarOptions
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        padding: 16
        spacing: 12
        cellsPerRow: 4
        rowHeight: 180
        cell: AvatarOptionCell {}
    }
}
