import Kit
import "../Help"
import "../Prompts"

DialogFrame {
    titleKey: "General/package_offer_ribbon"
    ribbonColor: Theme.magic

    Script {
        name: "GenericPackageDialog"
        property Item items: offer.cells
        property Item iapPurchaseLabel: buyButton.priceLabel
    }
    Heading { id: headerText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    OfferItems { id: offer; count: 3 }
    Body { id: descriptionText; size: Theme.caption; soft: true }
    PriceButton {
        id: buyButton

        // Takes the taps once the package is bought.
        Pressable { id: clickCatch; anchors.fill: parent; visible: false; playClickSound: false }
    }
}
