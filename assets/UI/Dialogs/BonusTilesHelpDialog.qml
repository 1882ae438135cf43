import Kit
import "../Help"

DialogFrame {
    titleKey: "General/bonus_tiles_help_title"

    Script {
        name: "BonusTilesHelpDialog"
        property Item doubleLetter: dl.label
        property Item tripleLetter: tl.label
        property Item doubleWord: dw.label
        property Item tripleWord: tw.label
    }
    Body { key: "General/bonus_tiles_help_body" }
    Stack {
        spacing: 16

        BonusLine { id: dl; modifier: "DoubleLetter"; key: "General/bonus_meaning_DoubleLetter" }
        BonusLine { id: tl; modifier: "TripleLetter"; key: "General/bonus_meaning_TripleLetter" }
        BonusLine { id: dw; modifier: "DoubleWord"; key: "General/bonus_meaning_DoubleWord" }
        BonusLine { id: tw; modifier: "TripleWord"; key: "General/bonus_meaning_TripleWord" }
    }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
