import Kit

// What a feature's own prompt is made from. Further children go under the button.
DialogFrame {
    property alias emoji: picture.emoji
    property alias nameKey: name.key
    property alias bodyKey: body.key
    // A feature that its prompt does not lead into says so with its button.
    property alias buttonKey: okButton.key

    titleKey: stateSwitch.current === "new" ? "General/feature_prompt_new" : "General/feature_prompt_unlocked"

    Script { name: "FeatureUnlockedDialog" }
    RoundedRectangle {
        width: 280
        height: 280
        radius: 140
        color: Theme.gold
        border { width: 16; color: Qt.tint(Theme.gold, Qt.alpha(Theme.white, 0.5)) }

        Icon { id: picture; anchors.centerIn: parent; size: 160 }
        Icon { x: -170; y: 20; size: 110; emoji: "✨" }
        Icon { x: 330; y: 150; size: 110; emoji: "✨" }
        StateSwitch { id: stateSwitch; cases: ({ "new": [], unlocked: [] }) }
    }
    Title { id: name; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    Body { id: body; soft: true }
    PrimaryButton { id: okButton; key: "General/feature_prompt_ok" }
}
