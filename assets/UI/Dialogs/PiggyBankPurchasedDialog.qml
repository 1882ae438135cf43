import Kit
import "../PiggyBank"

DialogFrame {
    titleKey: "General/piggy_bank_purchased_title"
    ribbonColor: Theme.warm

    Script { name: "PiggyBankPurchasedDialog" }

    PiggyBankTier { anchors.horizontalCenter: parent.horizontalCenter; size: 280 }
    Body { key: "General/piggy_bank_purchased_body" }
    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
