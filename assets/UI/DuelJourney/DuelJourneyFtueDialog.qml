import Kit
import "../Help"

// The journey's introduction.
DialogFrame {
    titleKey: "General/dj_ftue_title"

    Script { name: "DuelJourneyFtueDialog" }
    Medallion { emoji: "🗺️" }
    Body { key: "General/dj_ftue_body" }
    PrimaryButton { id: okButton; key: "General/dj_ftue_button" }
}
