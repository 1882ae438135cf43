import Kit
import "../Help"

DialogFrame {
    titleKey: "General/zorbick_help_title"

    Script { name: "ZorbickHelpDialog" }
    ZorbickHowTo { id: howTo }
    Body { key: "General/zorbick_help_body" }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
