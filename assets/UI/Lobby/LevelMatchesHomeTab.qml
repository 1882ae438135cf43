import Kit

HomeTab {
    id: home

    readonly property alias matchLevelNumber: matchLevelNumber
    readonly property alias duelSwitch: duelSwitch
    readonly property alias duelButton: duelButton
    readonly property alias playDuelLabel: playDuelLabel
    readonly property alias duelUnlockLabel: duelUnlockLabel

    script: "HomeTabContentLevelMatches"
    footerRoom: level.height + Theme.margin

    StateSwitch { id: duelSwitch; cases: ({ unlocked: duelButton, locked: duelLock }) }
    Stack {
        id: level
        anchors { bottom: home.footer.top; bottomMargin: Theme.margin }

        Card {
            id: duelButton
            width: 620
            height: 132
            color: Theme.warm

            Heading { id: playDuelLabel; anchors { fill: parent; margins: Theme.gap } horizontalAlignment: Text.AlignHCenter }
        }
        Panel {
            id: duelLock
            width: 620
            height: 110

            Glyph { x: Theme.margin; anchors.verticalCenter: parent.verticalCenter; size: 52; text: "lock" }
            Caption { id: duelUnlockLabel; anchors { fill: parent; leftMargin: 104; rightMargin: Theme.gap } horizontalAlignment: Text.AlignHCenter }
        }
        Title { id: matchLevelNumber; color: Theme.gold }
    }
}
