import Kit

// A face-down card of the board's row.
Item {
    id: card

    width: 190
    height: 250

    Script { name: "PickPrizeButtonItem"; property real idleDuration: 1.6; property real idleScale1: 1.05; property real idleScale2: 0.96 }
    StateSwitch { id: stateSwitch; cases: ({ "normal": normalFace, "jackpot": jackpotFace, "normal-pressed": pressedFace, "jackpot-pressed": pressedJackpotFace }) }
    Pressable {
        id: button
        anchors.fill: parent

        Slab { id: normalFace; anchors.fill: parent; radius: Theme.corner; color: Theme.calm; Glyph { anchors.centerIn: parent; text: "star"; size: 110; color: Theme.gold } }
        Slab { id: jackpotFace; anchors.fill: parent; radius: Theme.corner; color: Theme.magic; visible: false; Glyph { anchors.centerIn: parent; text: "auto_awesome"; size: 120; color: Theme.gold } }
        Slab { id: pressedFace; anchors.fill: parent; radius: Theme.corner; color: Theme.skyMiddle; visible: false; Glyph { anchors.centerIn: parent; text: "star"; size: 110; color: Theme.white } }
        Slab { id: pressedJackpotFace; anchors.fill: parent; radius: Theme.corner; color: Theme.skyTop; visible: false; Glyph { anchors.centerIn: parent; text: "auto_awesome"; size: 120; color: Theme.white } }
    }
}
