import QtQuick

// A picture and a figure on a rounded strip.
Panel {
    id: pill

    property alias emoji: icon.emoji
    property alias source: icon.source
    property alias key: label.key
    property alias text: label.text

    implicitWidth: row.width + 2 * Theme.margin
    implicitHeight: 84
    radius: height / 2

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 14

        Icon { id: icon; anchors.verticalCenter: parent.verticalCenter; size: pill.height * 0.72; visible: emoji !== "" || source !== "" }
        Label { id: label; anchors.verticalCenter: parent.verticalCenter; size: pill.height * 0.46 }
    }
}
