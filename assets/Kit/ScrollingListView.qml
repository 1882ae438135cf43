import QtQuick
import Engine

// `cell` has a height, and a script that derives from `ListCellItem`.
RecyclingList {
    id: scroller

    property Component cell

    Script { name: "ScrollingListView" }
}
