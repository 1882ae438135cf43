import Kit
import "../Help"

DialogFrame {
    titleKey: "System/tracking_prompt_title"
    closable: false

    Script { name: "ATTSoftPromptDialog" }
    Medallion { emoji: "🐸" }
    Body { key: "System/tracking_prompt_body" }
    Row {
        spacing: Theme.gap

        Button { id: cancelButton; width: 390; key: "System/tracking_prompt_decline" }
        PrimaryButton { id: confirmButton; width: 390; key: "System/tracking_prompt_agree" }
    }
}
