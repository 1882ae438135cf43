import QtQuick
import Engine

// Scrolls its children, which it stacks in a column, or in a row when `horizontal`.
Item {
    id: view

    property bool horizontal: false
    property alias spacing: content.spacing
    property alias padding: content.padding
    property alias script: script.name
    default property alias contentData: content.data

    clip: true

    Script { id: script; name: "ScrollView" }
    Grid {
        id: content

        readonly property Item scriptHost: view

        width: view.horizontal ? implicitWidth : view.width
        height: view.horizontal ? view.height : implicitHeight
        columns: view.horizontal ? -1 : 1
        rows: view.horizontal ? 1 : -1
        spacing: Theme.gap
    }
}
