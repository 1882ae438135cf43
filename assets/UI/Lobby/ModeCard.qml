import Kit

// The card of a solo mode: its name, a line about it, a row of chips and a tilted picture.
Card {
    property alias titleKey: title.key
    property alias captionKey: caption.key
    property alias emoji: picture.emoji
    property alias chips: chips.data

    anchors.fill: parent

    RoundedRectangle { anchors.centerIn: picture; width: 190; height: 190; radius: 95; color: Theme.frost }
    Icon { id: picture; anchors { right: parent.right; rightMargin: 56; verticalCenter: parent.verticalCenter } size: 132; rotation: 8 }
    Column {
        anchors { left: parent.left; leftMargin: 40; right: picture.left; rightMargin: 40; verticalCenter: parent.verticalCenter }
        spacing: 4

        Heading { id: title; width: parent.width }
        Label { id: caption; width: parent.width; size: Theme.caption }
        Row { id: chips; topPadding: 8; spacing: 10 }
    }
}
