import Kit
import "../Help"

DialogFrame {
    titleKey: "System/identity_lost_header"
    closable: false

    Script { name: "IdentityLostDialog" }
    Medallion { emoji: "🔑" }
    Body { key: "System/identity_lost_body" }
    // One above the other: side by side, two long captions would not both read at their size.
    PrimaryButton { id: signInButton; width: 680; key: "System/identity_lost_sign_in" }
    Button { id: newPlayerButton; width: 680; key: "System/identity_lost_new_player" }
}
