import QtQuick
import Engine

// `cell` has a size, and a script that derives from `GridCellItem`.
RecyclingList {
    id: scroller

    property Component cell
    property int cellsPerRow: 3
    property real rowHeight: 240

    Script { name: "ScrollingGridView" }
    Component {
        id: rowPrefab

        Item {
            Script { name: "GridRowItem"; property Component canonicalItem: scroller.cell }
        }
    }
}
