import QtQuick
import Kit

// The frame of every developer tool: fixed rows, and below them a long list if the tool has one.
DialogFrame {
    readonly property alias rows: rows
    readonly property alias list: list
    readonly property alias measurer: measurer
    readonly property Component rowTemplate: ToolRow {}
    readonly property int room: 1480

    spacing: Theme.gap

    ScrollView {
        width: parent.width
        height: Math.min(rows.height, room)

        Column { id: rows; width: parent.width; spacing: Theme.lip }
    }
    ScrollingListView {
        id: list
        visible: false
        width: parent.width
        // How tall its entries stand together; the tool sets it with them.
        property real length: room
        height: Math.max(0, Math.min(room - rows.height, length))
        spacing: Theme.lip
        cell: ToolRow {}

        ToolRow { id: measurer; opacity: 0; z: -1 }
    }
}
