import Kit

// The rewarded-play tab as a dialog, which the feature bar opens. Its script is a `RewardedAppTabDialog`.
DialogFrame {
    titleKey: "General/rewarded_tab_title"
    ribbonColor: Theme.go

    Script { name: "RewardedAppTabDialog"; property Item rewardedTabContent: content }
    RewardedTabContent { id: content }
}
