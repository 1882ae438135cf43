import Kit
import "../Help"

DialogFrame {
    Script { name: "PushNotificationPromptDialog" }
    Medallion { emoji: "🔔" }
    Body { id: bodyText }
    PrimaryButton { id: okButton; key: "General/pn_prompt_ok" }
}
