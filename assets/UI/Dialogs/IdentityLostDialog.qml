import Kit
import "../Help"

DialogFrame {
    titleKey: "System/identity_lost_header"
    closable: false

    Script { name: "IdentityLostDialog" }
    Medallion { emoji: "🔑" }
    Body { key: "System/identity_lost_body" }
    Row {
        spacing: Theme.gap

        Button { id: newPlayerButton; width: 390; key: "System/identity_lost_new_player" }
        PrimaryButton { id: signInButton; width: 390; key: "System/identity_lost_sign_in" }
    }
}
