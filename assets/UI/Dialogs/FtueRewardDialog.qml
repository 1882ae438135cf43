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
        // What the collect button grants, or, for a word played again in a first match begun again, that its gem
        // was had.
        Label { id: amountLabel; anchors.horizontalCenter: parent.horizontalCenter; visible: !takenNote.visible; size: Theme.heading }
        Body { id: takenNote; visible: false; soft: true; key: "Ftue/reward_taken" }
        PrimaryButton { id: collectButton; key: takenNote.visible ? "General/continue" : "Ftue/reward_collect" }
    }
}
