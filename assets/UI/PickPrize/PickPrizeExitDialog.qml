import Kit

// Stop and collect, or keep going for the jackpots still ahead.
DialogFrame {
    titleKey: "General/pick_prize_exit_title"
    ribbonColor: Theme.magic
    closable: false

    Script { name: "PickPrizeExitDialog" }
    Body { key: "General/pick_prize_exit_body" }
    PickPrizeRewardPath { id: rewardPath; anchors.horizontalCenter: parent.horizontalCenter; showProgress: true }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        Button { id: leaveButton; width: 380; height: 130; color: Theme.warm; key: "General/pick_prize_collect" }
        Button { id: resumeButton; width: 380; height: 130; color: Theme.go; key: "General/pick_prize_exit_resume" }
    }
}
