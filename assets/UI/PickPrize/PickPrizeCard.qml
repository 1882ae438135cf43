import Kit
import "../Widgets"

// A card that turns over where it lies: its face-down side, then a prize or an asteroid.
Item {
    width: 240
    height: 320

    Script { name: "PickPrizeCardItem"; property real idleDuration: 1.6; property real idleScale1: 1.05; property real idleScale2: 0.96; property real revealPulseScale: 1.15; property real revealPickDuration: 0.4; property real revealOtherDuration: 0.3; property real resetDuration: 0.3 }
    StateSwitch { id: stateSwitch; cases: ({ "normal": normalBack, "jackpot": jackpotBack, "exclusive": exclusiveBack }) }
    Pressable {
        id: button
        anchors.fill: parent

        Item {
            id: revealContainer
            anchors.fill: parent
            visible: false

            Slab { anchors.fill: parent; radius: Theme.corner; color: Theme.cream }
            Item {
                id: rewardState
                anchors.fill: parent
                visible: false

                GrantCell { id: rewardItem; anchors.centerIn: parent; size: 200 }
            }
            Item {
                id: lostState
                anchors.fill: parent
                visible: false

                Glyph { anchors.centerIn: parent; text: "local_fire_department"; size: 150; color: Theme.warm }
            }
        }
        Item {
            id: pickContainer
            anchors.fill: parent

            Slab { id: normalBack; anchors.fill: parent; radius: Theme.corner; color: Theme.calm; Glyph { anchors.centerIn: parent; text: "star"; size: 120; color: Theme.gold } }
            Slab { id: jackpotBack; anchors.fill: parent; radius: Theme.corner; color: Theme.magic; visible: false; Glyph { anchors.centerIn: parent; text: "auto_awesome"; size: 130; color: Theme.gold } }
            Slab { id: exclusiveBack; anchors.fill: parent; radius: Theme.corner; color: Theme.tripleLetter; visible: false; Glyph { anchors.centerIn: parent; text: "grid_view"; size: 120; color: Theme.cream } }
        }
        RoundedRectangle { id: revealFlash; anchors.fill: parent; radius: Theme.corner; color: Theme.white; opacity: 0 }
    }
}
