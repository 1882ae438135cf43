import Kit
import "../Help"

DialogFrame {
    titleKey: "General/word_submit_help_title"

    Script { name: "WordSubmitHelpDialog" }
    Illustration {
        height: 300

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 56
            spacing: 10

            Repeater { model: 5; RoundedRectangle { width: 104; height: 104; radius: 22; color: Theme.frost } }
            Slab { width: 140; height: 110; radius: Theme.smallCorner; color: Theme.go; Glyph { anchors.centerIn: parent; text: "check" } }
        }
        Icon { x: 650; y: 135; size: 130; emoji: "👆" }
    }
    Body { key: "General/word_submit_help_body" }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
