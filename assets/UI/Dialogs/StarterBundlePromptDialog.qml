import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/starter_bundle_title"
    ribbonColor: Theme.go

    Script {
        name: "StarterBundlePromptDialog"
        property Item items: offer.cells
        property list<Item> iapPurchaseLabels: [okButton.priceLabel]
    }
    StateSwitch { id: stateSwitch; cases: ({ "default": plainBody, b: [bBody, bestValue] }) }
    Medallion {
        emoji: "🐸"

        Badge { id: bestValue; visible: false; anchors { right: parent.right; top: parent.top } color: Theme.gold; key: "General/starter_bundle_best_value" }
    }
    Body { id: plainBody; visible: false; key: "General/starter_bundle_body" }
    Body { id: bBody; visible: false; key: "General/starter_bundle_b_body" }
    OfferItems { id: offer; count: 3 }
    PriceButton { id: okButton }
}
