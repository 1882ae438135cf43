import Kit

DialogFrame {
    id: popup

    property string costText
    property string rvCoinRewardText

    visible: false
    closable: false
    titleKey: "General/quibbo_extra_title"

    Script { name: "QuibboPurchaseGuessPopup" }
    StateSwitch { id: rvSwitch; cases: ({ coins: coinsButton, rv: videoButton }) }
    QuibboWord { word: "?????"; size: 112; looks: [2, 3, 2, 2, 4] }
    Body { key: "General/quibbo_extra_body" }
    PrimaryButton { id: coinsButton; emoji: "💎"; text: popup.costText }
    PrimaryButton { id: videoButton; glyph: "smart_display"; key: "General/quibbo_extra_free" }
    Button { id: rvContainer; color: Theme.magic; glyph: "smart_display"; emoji: "💎"; text: "+" + popup.rvCoinRewardText }
    Button { id: giveUpButton; key: "General/quibbo_extra_give_up" }
}
