import Kit
import "../Help"
import "../Widgets"

// The cells of an offer's goods, on a strip of sky, with a tag of how long the swaps in it last.
Illustration {
    property alias count: cells.count
    readonly property alias cells: cells
    readonly property alias expiryLabel: expiry.label

    height: cells.height + 2 * Theme.margin + 20

    GrantRow { id: cells; anchors.centerIn: parent; anchors.verticalCenterOffset: 10; size: 200 }
    Tag { id: expiry; visible: label.text !== ""; anchors { right: parent.right; top: parent.top; margins: 14 } color: Theme.warm; glyph: "schedule" }
}
