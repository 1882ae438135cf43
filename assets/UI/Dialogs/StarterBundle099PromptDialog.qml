import Kit
import "../Help"
import "../Prompts"
import "../Widgets"

DialogFrame {
    titleKey: "General/starter_bundle_099_title"
    ribbonColor: Theme.go

    Script {
        name: "StarterBundlePromptDialog"
        property Item items: offer.cells
        property list<Item> iapPurchaseLabels: [okButton.priceLabel, stamp.label]
    }
    StateSwitch { id: stateSwitch; cases: ({ "default": [], b: [] }) }
    Medallion {
        emoji: "🌱"

        Tag { id: stamp; visible: true; anchors { right: parent.right; top: parent.top } color: Theme.alert }
    }
    Body { key: "General/starter_bundle_099_body" }
    OfferItems { id: offer; count: 2 }
    PriceButton { id: okButton }
}
