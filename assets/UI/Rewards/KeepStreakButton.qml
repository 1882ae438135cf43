import Kit

Card {
    readonly property alias costLabel: costLabel

    width: 560
    height: 132
    color: Theme.go

    Row {
        anchors.centerIn: parent
        spacing: 14

        Heading { height: 68; key: "General/keep_streak_button" }
        Icon { size: 68; source: "UI/Icons/Resource/GemsIcon" }
        Heading { id: costLabel; height: 68 }
    }
}
