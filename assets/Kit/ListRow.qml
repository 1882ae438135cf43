import QtQuick

// A portrait, two lines of text, and room on the right for its children.
Card {
    id: row

    property alias emoji: avatar.emoji
    property alias title: title.text
    property alias subtitle: subtitle.text
    property real trailingWidth: 260
    readonly property alias avatar: avatar
    readonly property alias titleLabel: title
    readonly property alias subtitleLabel: subtitle

    width: parent.width
    implicitHeight: 188

    Avatar { id: avatar; x: 28; anchors.verticalCenter: parent.verticalCenter }
    Column {
        anchors { left: avatar.right; leftMargin: 32; right: parent.right; rightMargin: row.trailingWidth; verticalCenter: parent.verticalCenter }

        Label { id: title; width: parent.width; size: 50 }
        Caption { id: subtitle; width: parent.width; visible: text !== "" }
    }
}
