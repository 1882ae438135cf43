import Kit

Item {
    anchors.fill: parent
    readonly property bool solid: true

    Script {
        name: "FtueRewardDialog"
        property var textLocKeys: ["ftue_cheer_first", "ftue_cheer_second", "ftue_cheer_third"]
    }
    DialogFrame {
        id: content
        titleKey: "Ftue/reward_title"
        closable: false

        AnimatedLabel { id: label; width: parent.width; size: Theme.heading; horizontalAlignment: Text.AlignHCenter }
        Item {
            width: 300
            height: 240

            Icon { anchors.centerIn: parent; size: 300; source: "UI/Art/Sparkles" }
            Icon { id: gemIcon; anchors.centerIn: parent; size: 160; emoji: "💎" }
        }
        // What the collect button grants.
        Label { id: amountLabel; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.heading }
        PrimaryButton { id: collectButton; key: "Ftue/reward_collect" }
    }
}
