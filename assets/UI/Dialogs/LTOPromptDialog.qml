import Kit
import "../Help"
import "../Offers"
import "../Widgets"

// The prompt of a limited-time offer that sells one product.
DialogFrame {
    id: frame

    ribbonColor: Theme.warm

    Script {
        name: "LTOPromptDialog"

        property Item headerLabel: frame.titleLabel
        property Item timeRemainingLabel: timer.label
        property Item discountTextLabel: badge.label
    }
    Medallion { anchors.horizontalCenter: parent.horizontalCenter; emoji: "💎" }
    OfferBadge { id: badge }
    Body { id: detailsTextLabel; soft: true }
    GrantRow { id: items; anchors.horizontalCenter: parent.horizontalCenter; count: 3; showName: true }
    OfferTimer { id: timer; anchors.horizontalCenter: parent.horizontalCenter }
    Label { id: normallyText; anchors.horizontalCenter: parent.horizontalCenter; soft: true; font.strikeout: true; size: Theme.caption }
    PrimaryButton { id: purchaseButton; anchors.horizontalCenter: parent.horizontalCenter; width: 600 }
}
