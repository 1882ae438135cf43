import Kit

// A figure over its name.
Panel {
    property alias value: value.text
    property alias key: name.key

    width: 262
    height: 140
    radius: Theme.smallCorner

    Stack {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Heading { id: value; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter }
        Caption { id: name; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter }
    }
}
