import Kit
import "../Help"

// Confirms a gift-card order, with a note when it waits for approval. Its script is a `RewardedAppCashoutSuccessDialog`.
DialogFrame {
    titleKey: "General/rewarded_success_title"
    ribbonColor: Theme.go

    Script { name: "RewardedAppCashoutSuccessDialog" }
    Medallion { emoji: "🎉" }
    Label { id: usdText; size: Theme.title; color: Theme.go }
    Body { key: "General/rewarded_success_body" }
    Body { id: requiresApproval; soft: true; key: "General/rewarded_success_approval" }
    PrimaryButton { id: okButton; key: "General/rewarded_ok" }
}
