import Kit
import "../Widgets"

// The prizes of a run.
DialogFrame {
    titleKey: "General/pick_prize_rewards_title"
    ribbonColor: Theme.magic

    Script { name: "PickPrizeRewardsDialog"; property int itemsPerRow: 4 }
    Column { id: rewardContainer; anchors.horizontalCenter: parent.horizontalCenter; spacing: 12 }
    Component { id: rewardRowTemplate; Row { spacing: 12 } }
    Component { id: rewardItemTemplate; GrantCell { size: 170 } }
    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
