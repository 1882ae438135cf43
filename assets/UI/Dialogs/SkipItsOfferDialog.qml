import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/skip_its_offer_title"
    ribbonColor: Theme.alert

    Script {
        name: "SkipItsOfferDialog"
        property Item items: offer.cells
        property Item priceLabel: buyButton.priceLabel
    }
    Medallion { Icon { anchors.centerIn: parent; size: 150; source: "UI/Icons/Resource/SkipItsIcon" } }
    Body { key: "General/skip_its_offer_body" }
    OfferItems { id: offer; count: 2 }
    PriceButton { id: buyButton }
}
