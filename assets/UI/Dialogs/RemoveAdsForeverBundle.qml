import Kit
import "../Help"

DialogFrame {
    titleKey: "Shop/remove_ads_title"
    ribbonColor: Theme.magic

    Script { name: "RemoveAdsForeverBundleDialog" }
    Medallion { emoji: "🚫" }
    Body { key: "Shop/remove_ads_body" }
    Label { id: beforeDiscountPrice; soft: true; font.strikeout: true }
    PrimaryButton {
        id: purchaseButton
        width: 600

        Label { id: priceText; anchors.centerIn: parent; size: Theme.heading }
    }
}
