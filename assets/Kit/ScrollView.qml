import QtQuick
import Engine

// Scrolls its children, which it stacks in a column, or in a row when `horizontal`. With `scrollBar` a vertical view
// keeps a gutter at its right edge where a bar shows, whenever its children run past its end, how much is left and
// where the reader is, so that a text cut at the bottom edge says that it goes on.
Item {
    id: view

    property bool horizontal: false
    property bool scrollBar: false
    property alias spacing: content.spacing
    property alias padding: content.padding
    property alias script: script.name
    default property alias contentData: content.data

    clip: true

    Script { id: script; name: "ScrollView" }
    Grid {
        id: content

        readonly property Item scriptHost: view

        width: view.horizontal ? implicitWidth : view.width - (scrollThumb.reserved ? scrollThumb.gutter : 0)
        height: view.horizontal ? view.height : implicitHeight
        columns: view.horizontal ? -1 : 1
        rows: view.horizontal ? 1 : -1
        spacing: Theme.gap
    }
    RoundedRectangle {
        id: scrollThumb

        readonly property bool reserved: view.scrollBar && !view.horizontal
        readonly property real gutter: 28
        readonly property real overflow: content.height - view.height

        anchors.right: parent.right
        width: 10
        height: overflow > 0 ? Math.max(view.height * view.height / content.height, 60) : 0
        radius: width / 2
        color: Theme.softInk
        opacity: 0.6
        visible: reserved && overflow > 1
    }
}
