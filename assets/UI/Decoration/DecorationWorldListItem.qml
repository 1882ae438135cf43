import Kit

// A world of the gallery: its picture, done or live or still to come, and its tasks done out of all.
Item {
    id: entry


    width: parent ? parent.width : 820
    height: picture.height + 44 + 3 * Theme.gap

    Script { name: "DecorationWorldListItemView" }
    StateSwitch { id: stateSwitch; cases: ({ active: [taskWorldPreview], completed: [completedImage, doneBadge], locked: [completedImage, lockBadge] }) }
    Panel {
        anchors.fill: parent
        radius: Theme.corner

        Item {
            id: picture
            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap }
            width: 600
            height: width * 0.7

            TaskWorldArea { id: taskWorldPreview; anchors.fill: parent; visible: false }
            Item { id: completedImage; anchors.fill: parent; visible: false }
            RoundedRectangle {
                id: lockBadge
                anchors.centerIn: parent
                width: 130
                height: 130
                radius: 65
                color: Theme.scrim
                visible: false

                Glyph { anchors.centerIn: parent; text: "lock"; size: 80; color: Theme.white }
            }
            RoundedRectangle {
                id: doneBadge
                anchors { right: parent.right; top: parent.top; margins: Theme.gap }
                width: 90
                height: 90
                radius: 45
                color: Theme.go
                visible: false

                Glyph { anchors.centerIn: parent; text: "check"; size: 64; color: Theme.white }
            }
        }
        Item {
            anchors { left: parent.left; right: parent.right; top: picture.bottom; margins: Theme.gap }
            height: 44

            RoundedRectangle {
                id: track
                anchors { left: parent.left; right: progressLabel.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
                height: 32
                radius: 16
                color: Qt.alpha(Theme.creamLip, 0.6)

                RoundedRectangle { id: progressBar; height: parent.height; radius: 16; width: 0; color: Theme.gold }
            }
            Label { id: progressLabel; anchors { right: parent.right; verticalCenter: parent.verticalCenter } size: Theme.body }
        }
    }
}
