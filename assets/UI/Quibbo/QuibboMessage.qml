import Kit

RoundedRectangle {
    property alias key: label.key

    width: label.width + 2 * Theme.margin
    height: 96
    radius: height / 2
    color: Theme.alert
    opacity: 0

    Label { id: label; anchors.centerIn: parent }
}
