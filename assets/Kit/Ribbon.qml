import QtQuick

// A title's band. Left to its own width, it grows with a long title up to `widest` before the title shrinks.
Slab {
    property alias key: label.key
    readonly property alias label: label
    // Over a dialog, as wide as the close button in its corner leaves it.
    property real widest: 700

    implicitWidth: Math.max(660, Math.min(widest, natural.advanceWidth + 4 * Theme.gap + 2))
    implicitHeight: 150
    color: Theme.magic

    Title { id: label; anchors { fill: parent; leftMargin: 2 * Theme.gap; rightMargin: 2 * Theme.gap } horizontalAlignment: Text.AlignHCenter }
    TextMetrics { id: natural; font: label.font; text: label.text }
}
