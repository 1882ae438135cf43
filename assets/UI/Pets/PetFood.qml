import Kit

// The pet's apples: "2/3" beside an apple.
Panel {
    property string amount

    anchors.centerIn: parent
    width: 210
    height: 92
    radius: height / 2

    Icon { x: 10; anchors.verticalCenter: parent.verticalCenter; size: 72; emoji: "🍎" }
    Label { x: 90; width: parent.width - 106; anchors.verticalCenter: parent.verticalCenter; text: parent.amount; horizontalAlignment: Text.AlignHCenter }
}
