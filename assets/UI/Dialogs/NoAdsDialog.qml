import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/no_ads_offer_title"
    ribbonColor: Theme.magic

    Script {
        name: "NoAdsBundlePromptDialog"
        property Item items: offer.cells
        property Item iapPurchaseLabel: buyButton.priceLabel
    }
    Medallion { emoji: "🚫" }
    Row {
        spacing: 14

        Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; source: "UI/Icons/Resource/AdFreeIcon" }
        Heading { id: adFreeDaysLabel; anchors.verticalCenter: parent.verticalCenter }
    }
    Body { key: "General/no_ads_offer_body" }
    OfferItems { id: offer; count: 3 }
    PriceButton { id: buyButton }
}
