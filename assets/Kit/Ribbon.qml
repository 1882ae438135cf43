import QtQuick

Slab {
    property alias key: label.key
    readonly property alias label: label

    implicitWidth: 660
    implicitHeight: 150
    color: Theme.magic

    Title { id: label; anchors { fill: parent; leftMargin: 2 * Theme.gap; rightMargin: 2 * Theme.gap } horizontalAlignment: Text.AlignHCenter }
}
