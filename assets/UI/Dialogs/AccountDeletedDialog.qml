import Kit
import "../Help"

DialogFrame {
    titleKey: "System/account_deleted_header"
    closable: false

    Script { name: "AccountDeletedDialog" }
    Medallion { emoji: "🌱" }
    Body { key: "System/account_deleted_body" }
    PrimaryButton { id: startOverButton; key: "System/account_deleted_button" }
}
