import Kit
import "../Help"

DialogFrame {
    titleKey: "General/hint_words_title"

    Script { name: "HintPowerupNoWordsDialog" }
    StateSwitch { id: stateSwitch; cases: ({ no_words: none, no_more_words: noMore }) }
    Medallion { emoji: "🔍" }
    Body { id: none; key: "General/hint_no_words" }
    Body { id: noMore; key: "General/hint_no_more_words" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
