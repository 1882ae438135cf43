import Kit

// The temple's button on the home tab, in the tile's place: the door, the pickaxes in hand and the time left.
Item {
    id: pill

    // Wide enough for "12 h 59 min" at its size.
    implicitWidth: 136
    implicitHeight: 104

    Script { name: "TempleHudButton" }
    Pressable {
        id: button

        anchors.fill: parent

        Panel { anchors.fill: parent; radius: Theme.smallCorner }
        Icon { anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 6 } width: 84; height: 58; source: "UI/Temple/Art/Door" }
        Caption { id: timerLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 4 } width: parent.width - 8; horizontalAlignment: Text.AlignHCenter; size: 24 }
        RoundedRectangle {
            anchors { right: parent.right; top: parent.top; margins: -10 }
            width: pickaxeRow.width + 16
            height: 40
            radius: 20
            color: Theme.warm

            Row {
                id: pickaxeRow
                anchors.centerIn: parent
                spacing: 2

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 28; source: "UI/Temple/Art/Pickaxe" }
                Caption { id: pickaxeLabel; anchors.verticalCenter: parent.verticalCenter; size: 26 }
            }
        }
    }
}
