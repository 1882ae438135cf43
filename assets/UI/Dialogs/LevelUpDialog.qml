import Kit
import "../Rewards"
import "../Widgets"

Item {
    anchors.fill: parent

    Script { name: "LevelUpDialog"; property Item closeButton: frame.closeButton }

    DialogFrame {
        id: frame

        titleKey: "General/level_up_title"

        Item {
            width: 290
            height: 290

            Rays { anchors.centerIn: parent; size: 500 }

            RoundedRectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.gold
                border { width: 16; color: Qt.lighter(Theme.gold, 1.35) }

                NumberAnimation on scale { from: 0; to: 1; duration: 900; easing.type: Easing.OutElastic }

                Label { id: levelLabel; anchors { fill: parent; margins: 30 } size: 150; horizontalAlignment: Text.AlignHCenter }
            }

            Icon { x: -170; y: 20; emoji: "✨" }
            Icon { x: 350; y: 150; emoji: "✨" }
        }

        Body { key: "General/your_rewards"; soft: true }
        RewardItems { id: rewardItems }
        PrimaryButton { id: collectButton; key: "General/collect"; Highlightable { key: "LevelUpCollectButton" } }
    }

    Confetti { anchors { centerIn: parent; verticalCenterOffset: -200 } }
    ResourceWidget { id: coinWidget; anchors { right: parent.right; top: parent.top; margins: Theme.margin } strip.color: Theme.skyTop }
}
