import Kit
import "../Offers"

// The prompt of a limited-time offer that sells several products, each once.
DialogFrame {
    id: frame

    ribbonColor: Theme.magic
    spacing: 48

    Script {
        name: "MultiOfferLTODialog"

        property Item staticHeaderText: frame.titleLabel
        property Item timeRemainingLabel: timer.label
        property Item discountTextLabel: badge.label
    }
    OfferBadge { id: badge; color: Theme.magic }
    OfferTimer { id: timer; anchors.horizontalCenter: parent.horizontalCenter }
    Column {
        id: bundleItems
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 48

        Repeater { model: 3; LTOBundleCell {} }
    }
}
