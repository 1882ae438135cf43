import Kit

// One of today's words on the Quibbo leaderboard: its number, the word once it is over, and the points it earned.
// Green when found, dark when missed, open while it waits.
Item {
    id: slot

    readonly property alias look: lookSwitch
    readonly property alias word: wordText
    readonly property alias points: pointsText
    readonly property alias number: numberText

    width: 226
    height: 196

    StateSwitch { id: lookSwitch; cases: ({ correct: found, wrong: missed, empty: open }) }
    RoundedRectangle { id: open; anchors.fill: parent; radius: Theme.smallCorner; color: Theme.frost }
    Slab { id: found; anchors.fill: parent; radius: Theme.smallCorner; color: Theme.go }
    Slab { id: missed; anchors.fill: parent; radius: Theme.smallCorner; color: Theme.ink }
    RoundedRectangle {
        x: 12
        y: 12
        width: 52
        height: 52
        radius: 26
        color: Theme.dusk

        Label { id: numberText; anchors.centerIn: parent; size: 30; color: Theme.white }
    }
    Label {
        id: wordText
        anchors { left: parent.left; right: parent.right; margins: 12; verticalCenter: parent.verticalCenter; verticalCenterOffset: 4 }
        horizontalAlignment: Text.AlignHCenter
        size: 42
        color: Theme.white
        font.capitalization: Font.AllUppercase
    }
    Label {
        id: pointsText
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 12; bottomMargin: 20 }
        horizontalAlignment: Text.AlignHCenter
        size: 34
        color: Theme.gold
    }
    Glyph { anchors.centerIn: parent; visible: lookSwitch.current === "empty"; size: 64; color: Theme.mist; text: "lock_clock" }
}
