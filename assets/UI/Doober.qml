import Kit

Item {
    width: 100
    height: 100

    Script { name: "Doober" }
    Item {
        id: iconGroup
        anchors.fill: parent

        RoundedRectangle {
            id: trail
            anchors { fill: parent; margins: -24 }
            radius: width / 2
            color: Qt.alpha(Theme.gold, 0.18)

            RoundedRectangle { anchors { fill: parent; margins: 16 } radius: width / 2; color: parent.color }
        }
        Icon { id: icon; source: "UI/Icons/Resource/GemsIcon" }
    }
}
