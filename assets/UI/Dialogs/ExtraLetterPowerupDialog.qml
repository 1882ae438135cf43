import Kit
import "../Help"

DialogFrame {
    titleKey: "General/extra_letter_offer_title"

    Script { name: "ExtraLetterPowerupDialog"; property Item costLabel: buyButton.priceLabel }
    StateSwitch { id: variantStateSwitch; cases: ({ plain: [], bargain: bargain }) }
    StateSwitch { id: costStateSwitch; cases: ({ free: [], cost: [] }) }
    Illustration {
        height: 280

        Row {
            anchors.centerIn: parent
            spacing: 8

            Repeater { model: 7; Tile { anchors.verticalCenter: parent.verticalCenter; size: 72; opacity: 0.6 } }
            Item { width: 16; height: 1 }
            Tile { size: 150; rotation: 8; color: Theme.gold; letter: "+1" }
        }
        Icon { x: parent.width - 100; y: 20; size: 70; emoji: "✨" }
        Badge { id: bargain; x: Theme.gap; y: Theme.gap; key: "General/extra_letter_offer_bargain" }
    }
    Body { key: "General/extra_letter_offer_body" }
    GemButton { id: buyButton; priced: costStateSwitch.current === "cost"; key: priced ? "General/extra_letter_offer_buy" : "General/free" }
}
