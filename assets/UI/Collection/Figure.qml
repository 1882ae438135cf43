import Kit

// A statistic over its name.
Stack {
    property alias key: title.key
    property alias value: figure.text
    property alias color: figure.color

    spacing: 0

    Label { id: figure; width: parent.width; size: 60; horizontalAlignment: Text.AlignHCenter }
    Caption { id: title; width: parent.width; size: 32; horizontalAlignment: Text.AlignHCenter }
}
