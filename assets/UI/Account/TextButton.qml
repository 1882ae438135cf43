import Kit

// An underlined word, for what few players need.
Pressable {
    property alias key: label.key
    property alias color: label.color

    width: label.implicitWidth + 2 * Theme.gap

    Caption { id: label; anchors.centerIn: parent; width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; font.underline: true }
}
