import Kit
import "../Help"

// Introduces the programme with what the player can earn now. Its script is a `RewardedAppTutorialDialog`.
DialogFrame {
    titleKey: "General/rewarded_tutorial_title"
    ribbonColor: Theme.go

    Script { name: "RewardedAppTutorialDialog" }
    Medallion { emoji: "💵" }
    Body { key: "General/rewarded_tutorial_body" }
    Label { id: usdValue; size: Theme.title; color: Theme.go }
    PrimaryButton { id: okButton; key: "General/rewarded_tutorial_button" }
}
