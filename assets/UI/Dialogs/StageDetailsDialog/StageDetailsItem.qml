import Kit

Card {
    id: card

    width: 400
    height: 170
    color: stateSwitch.current === "unlocked" ? Theme.calm : Theme.sand

    Script { name: "StageDetailsItem" }
    StateSwitch { id: stateSwitch; cases: ({ loading: spinner, locked: lock, unlocked: letters }) }
    Label { id: levelLabel; anchors.horizontalCenter: parent.horizontalCenter; y: 10 }
    Spinner { id: spinner; anchors.horizontalCenter: parent.horizontalCenter; y: 56; scale: 0.7 }
    Glyph { id: lock; anchors.horizontalCenter: parent.horizontalCenter; y: 72; text: "lock" }
    Row {
        id: letters
        anchors.horizontalCenter: parent.horizontalCenter
        y: 78
        spacing: 4

        Tile { size: 50 }
        Tile { size: 50 }
        Tile { size: 50 }
        Tile { size: 50 }
        Tile { size: 50 }
        Tile { size: 50 }
        Tile { size: 50 }
    }
}
