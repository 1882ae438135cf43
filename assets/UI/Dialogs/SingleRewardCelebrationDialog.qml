import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/celebration_title"
    closable: false

    Script { name: "SingleRewardCelebrationDialog" }

    Prize { id: stage; raySize: 520; GrantCell { id: rewardItem; anchors.centerIn: parent; size: 280 } }
    Body { id: messageText }
    PrimaryButton { id: okButton; key: "General/collect" }
}
