import Kit
import "../Help"

// The cash of a full bar and the next bar's, with a wallet that counts up on the claim. Its script is a
// `RewardedProgressiveLtvRewardDialog`.
DialogFrame {
    titleKey: "General/rewarded_progress_reward_title"
    ribbonColor: Theme.go
    closable: false

    Script { name: "RewardedProgressiveLtvRewardDialog" }
    StateSwitch { id: rewardState; cases: ({ current: [currentGroup, claimButton], next: [nextGroup, doneButton] }) }
    RewardedAppWalletWidget { id: walletWidget }
    Column {
        id: currentGroup
        width: parent.width
        spacing: 8

        Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/rewarded_progress_current" }
        Label { id: currentRewardText; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.title; color: Theme.go }
    }
    Column {
        id: nextGroup
        width: parent.width
        spacing: 8

        Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/rewarded_progress_next" }
        Label { id: nextRewardText; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.title; color: Theme.gold }
    }
    PrimaryButton { id: claimButton; key: "General/rewarded_claim" }
    PrimaryButton { id: doneButton; key: "General/rewarded_ok" }
}
