import Kit

// A level of the journey's column. Its box takes half the width, or all of it for the level to play. The six line
// markers span the way from this level up to the next; the path drawn there follows the one that the level chose.
Item {
    id: item

    readonly property real step: 250

    width: parent ? parent.width : 1080
    height: 250

    Script { name: "DuelJourneyListItem" }
    StateSwitch { id: itemStateSwitch; cases: ({ completed: [doneMark], current: [playHint, currentRing], locked: [lockMark] }) }
    StateSwitch {
        id: difficultyStateSwitch
        cases: ({ e_bot_difficulty_dj_easy: easyTag, e_bot_difficulty_dj_easy_variant1: easyTag, e_bot_difficulty_dj_medium: mediumTag,
                  e_bot_difficulty_dj_medium_variant1: mediumTag, e_bot_difficulty_dj_hard: hardTag, e_bot_difficulty_dj_very_hard: hardTag,
                  e_bot_difficulty_default: mediumTag })
    }

    Item { id: lineLeft; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }
    Item { id: lineRight; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }
    Item { id: lineCenterLeft; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }
    Item { id: lineCenterRight; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }
    Item { id: lineStraightLeft; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }
    Item { id: lineStraightRight; y: -item.step * 0.5; width: item.width; height: item.step; visible: false }

    Item {
        id: container
        anchors.fill: parent

        Card {
            id: box

            readonly property bool current: itemStateSwitch.current === "current"

            anchors.centerIn: parent
            width: current ? 760 : 470
            height: current ? 230 : 196
            color: current ? Theme.cream : itemStateSwitch.current === "completed" ? Theme.sand : Theme.mist
            opacity: itemStateSwitch.current === "locked" ? 0.85 : 1

            RoundedRectangle { id: currentRing; anchors { fill: parent; margins: -10 } radius: Theme.corner + 10; color: "transparent"; border { width: 8; color: Theme.gold } z: -1 }
            Item {
                id: iconContainer
                x: 20
                anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
                width: box.current ? 160 : 130
                height: width
            }
            Column {
                anchors { left: iconContainer.right; leftMargin: 18; right: parent.right; rightMargin: 18; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
                spacing: 4

                Label { id: levelText; width: parent.width; size: Theme.caption; soft: true }
                Label { id: nameText; width: parent.width; size: box.current ? 50 : 42 }
                Row {
                    spacing: 12

                    Pill { id: easyTag; height: 56; key: "General/dj_difficulty_easy" }
                    Pill { id: mediumTag; height: 56; key: "General/dj_difficulty_medium" }
                    Pill { id: hardTag; height: 56; key: "General/dj_difficulty_hard" }
                    Label { id: playHint; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; color: Theme.go; key: "General/dj_play" }
                }
            }
            Glyph { id: doneMark; anchors { right: parent.right; top: parent.top; margins: 10 } size: 56; text: "check_circle"; color: Theme.go }
            Glyph { id: lockMark; anchors { right: parent.right; top: parent.top; margins: 10 } size: 52; text: "lock"; color: Theme.softInk }
        }
    }
}
