import Kit

// The temple's pill on the home tab: the time left in its window and the pickaxes in hand.
Item {
    id: pill

    implicitWidth: 240
    implicitHeight: 96

    Script { name: "TempleHudButton" }
    Pressable {
        id: button

        anchors.fill: parent

        Panel {
            anchors { fill: parent; leftMargin: pill.height * 0.3 }
            radius: height / 2

            Column {
                anchors { left: parent.left; leftMargin: pill.height * 0.8; verticalCenter: parent.verticalCenter }

                Caption { id: timerLabel; size: 30 }
                Row {
                    spacing: 6

                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 36; source: "UI/Temple/Art/Pickaxe" }
                    Caption { id: pickaxeLabel; anchors.verticalCenter: parent.verticalCenter; size: 30 }
                }
            }
        }
        Icon { anchors.verticalCenter: parent.verticalCenter; width: pill.height * 0.95; height: pill.height * 0.7; source: "UI/Temple/Art/Door" }
    }
}
