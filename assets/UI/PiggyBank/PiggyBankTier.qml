import Kit
import "../Rewards"

// The pig of the bank's tier, 1 to 3, glowing once it is full.
Item {
    id: tier

    property real size: 240

    width: size
    height: size

    Script { name: "PiggyBankStateSwitch" }
    StateSwitch {
        id: stateSwitch
        cases: ({ "1": ring1, "2": ring2, "3": ring3, "1_full": [ring1, glow], "2_full": [ring2, glow], "3_full": [ring3, glow] })
    }

    Rays { id: glow; anchors.centerIn: parent; visible: false; size: tier.size * 1.5 }
    RoundedRectangle { id: ring1; anchors.fill: parent; visible: false; radius: width / 2; color: Theme.calm }
    RoundedRectangle { id: ring2; anchors.fill: parent; visible: false; radius: width / 2; color: Theme.magic }
    RoundedRectangle { id: ring3; anchors.fill: parent; visible: false; radius: width / 2; color: Theme.gold }
    RoundedRectangle { anchors { fill: parent; margins: tier.size * 0.07 } radius: width / 2; color: Theme.frost }
    Icon { anchors.centerIn: parent; size: tier.size * 0.66; emoji: "🐷" }
}
