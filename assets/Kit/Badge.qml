import QtQuick
import Engine

// A count or a mark on the corner of something.
RoundedRectangle {
    property alias key: label.key
    property alias text: label.text
    readonly property bool light: color === Theme.gold
    readonly property alias label: label

    implicitWidth: Math.max(height, label.implicitWidth + 28)
    implicitHeight: 58
    radius: height / 2
    color: Theme.alert

    Label { id: label; anchors.centerIn: parent; size: parent.height * 0.6 }
}
