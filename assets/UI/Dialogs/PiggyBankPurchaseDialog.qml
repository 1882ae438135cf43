import Kit
import "../PiggyBank"

DialogFrame {
    titleKey: "General/piggy_bank_purchase_title"
    ribbonColor: Theme.warm

    Script { name: "PiggyBankPurchaseDialog" }

    PiggyBankTier { anchors.horizontalCenter: parent.horizontalCenter; size: 280 }
    Body { id: bodyText }
    PrimaryButton {
        id: purchaseButton

        anchors.horizontalCenter: parent.horizontalCenter
        width: 560

        Label { id: iapPriceText; anchors.centerIn: parent; anchors.verticalCenterOffset: -6; size: Theme.heading; color: Theme.white }
    }
}
