import Kit

// Pick-a-prize is here.
DialogFrame {
    titleKey: "General/pick_prize_new_feature_title"
    ribbonColor: Theme.magic

    Script { name: "PickPrizeNewFeatureDialog" }
    Glyph { anchors.horizontalCenter: parent.horizontalCenter; text: "auto_awesome"; size: 160; color: Theme.magic }
    Body { key: "General/pick_prize_new_feature_body" }
    PrimaryButton { id: confirmButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/pick_prize_go" }
}
