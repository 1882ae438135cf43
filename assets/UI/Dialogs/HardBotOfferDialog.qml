import Kit
import "../Help"
import "../Prompts"
import "../Widgets"

DialogFrame {
    readonly property bool veryHard: veryHardSwitch.current === "veryhard"

    titleKey: veryHard ? "General/hard_bot_offer_very_hard_title" : "General/hard_bot_offer_title"
    ribbonColor: veryHard ? Theme.alert : Theme.warm

    Script {
        name: "HardBotOfferDialog"
        property Item gemRvItems: gemRvOffer.cells
        property Item iapItems: iapOffer.cells
        property Item gemCostLabel: gemButton.priceLabel
        property Item iapPurchaseLabel: iapButton.priceLabel
        property list<Item> swapExpiryLabels: [gemRvOffer.expiryLabel, iapOffer.expiryLabel]
    }
    StateSwitch { id: veryHardSwitch; cases: ({ hard: hardBody, veryhard: veryHardBody }) }
    StateSwitch { id: offerTypeSwitch; cases: ({ iap: iapOffer, gemRv: gemRvOffer }) }
    StateSwitch { id: buttonSwitch; cases: ({ iap: iapButton, rv: rvButton, gem: gemButton }) }

    Item {
        width: parent.width
        height: 200

        PlayerBadge { id: profileWidget; anchors.centerIn: parent; size: 180; ringColor: veryHard ? Theme.alert : Theme.warm }
        Icon { x: parent.width / 2 + 70; y: 0; size: 90; emoji: veryHard ? "🔥" : "💪" }
    }
    Body { id: hardBody; visible: false; key: "General/hard_bot_offer_body" }
    Body { id: veryHardBody; visible: false; key: "General/hard_bot_offer_very_hard_body" }
    OfferItems { id: gemRvOffer; visible: false; count: 3 }
    OfferItems { id: iapOffer; visible: false; count: 3 }
    Row {
        id: gemOriginalContainer
        spacing: Theme.gap

        Label { id: gemOriginalCostLabel; anchors.verticalCenter: parent.verticalCenter; soft: true; font.strikeout: true }
        Badge { anchors.verticalCenter: parent.verticalCenter; visible: text !== ""; text: gemDiscountLabel.text }
        Label { id: gemDiscountLabel; visible: false }
    }
    GemButton { id: gemButton; visible: false; key: "General/hard_bot_offer_take" }
    PriceButton { id: iapButton; visible: false }
    Button {
        id: rvButton
        visible: false
        width: 640
        color: Theme.magic
        glyph: rvPay.glyph
        icon: rvPay.icon
        key: rvPay.caption

        VideoPayment { id: rvPay }
    }
}
