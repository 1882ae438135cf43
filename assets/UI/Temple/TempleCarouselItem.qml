import Kit

// The temple as a card of the lobby's carousel.
Item {
    width: 780
    height: 280

    Script { name: "TempleCarouselItem" }
    Card {
        anchors.fill: parent
        color: Theme.warm

        Icon { id: picture; anchors { right: parent.right; rightMargin: 30; verticalCenter: parent.verticalCenter } width: 270; height: 190; source: "UI/Temple/Art/Door" }
        Column {
            anchors { left: parent.left; leftMargin: 40; right: picture.left; rightMargin: 24; verticalCenter: parent.verticalCenter }
            spacing: 8

            Heading { width: parent.width; key: "General/temple_title" }
            Row {
                spacing: 16

                Caption { id: timerLabel; anchors.verticalCenter: parent.verticalCenter }
                Icon { anchors.verticalCenter: parent.verticalCenter; size: 44; source: "UI/Temple/Art/Pickaxe" }
                Caption { id: pickaxeLabel; anchors.verticalCenter: parent.verticalCenter }
            }
            Button { id: playButton; width: 300; height: 96; color: Theme.go; key: "General/temple_play" }
        }
    }
}
