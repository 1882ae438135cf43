import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/perfect_deal_title"
    ribbonColor: Theme.gold

    Script {
        name: "PerfectDealBundleDialog"
        property Item items: offer.cells
        property Item iapPurchaseLabel: okButton.priceLabel
    }
    Medallion { emoji: "🎁" }
    Body { key: "General/perfect_deal_body" }
    OfferItems { id: offer; count: 3 }
    PriceButton { id: okButton }
}
