import Kit

Item {
    width: parent.width
    height: 200

    Script { name: "WinStreakLadderLevelUI" }

    Slab {
        y: 20
        width: parent.width
        height: 170
        color: Theme.softInk

        Slab { id: levelCompletedImage; width: parent.width; height: parent.height + lip; color: Theme.doubleLetter }

        Icon {
            x: 26
            y: 12
            size: 130
            source: "UI/Art/Flame"

            Label { id: levelText; x: 30; y: 58; width: 70; size: 54; color: Theme.ink; horizontalAlignment: Text.AlignHCenter }
        }

        Glyph { id: checkmark; x: 170; anchors.verticalCenter: parent.verticalCenter; size: 76; text: "check_circle" }
        Item { id: rewardContainer; anchors { fill: parent; leftMargin: 250; rightMargin: 20 } }
    }
}
