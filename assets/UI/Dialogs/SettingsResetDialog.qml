import Kit
import "../Help"

DialogFrame {
    titleKey: "System/settings_reset_header"
    closable: false

    Script { name: "SettingsResetDialog" }
    Medallion { emoji: "⚙️" }
    Body { key: "System/settings_reset_body" }
    PrimaryButton { id: okButton; key: "System/save_recovered_ok" }
}
