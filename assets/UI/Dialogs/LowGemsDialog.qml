import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/low_gems_offer_title"
    ribbonColor: Theme.warm

    Script {
        name: "LowGemsDialog"
        property Item items: offer.cells
        property Item iapPurchaseLabel: buyButton.priceLabel
    }
    Medallion { emoji: "💎" }
    Body { key: "General/low_gems_offer_body" }
    OfferItems { id: offer; count: 3 }
    PriceButton { id: buyButton }
}
