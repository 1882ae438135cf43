import Kit
import "../MatchEnd"
import "../Rewards"

DialogFrame {
    titleKey: "General/chest_help_title"

    Script { name: "ChestHelpDialog"; property list<Item> chestLabels: [first, second, third] }

    Body { key: "General/chest_help_body" }

    Row {
        Stack { width: 270; spacing: 0; Chest { size: 240; type: "wood" } Body { id: first; size: 38 } }
        Stack { width: 270; spacing: 0; Chest { size: 240; type: "silver" } Body { id: second; size: 38 } }
        Stack { width: 270; spacing: 0; Chest { size: 240; type: "gold" } Body { id: third; size: 38 } }
    }

    ChestMeter { id: chestView; width: 520; tappable: false }
    Body { key: "General/chest_help_reset"; size: Theme.caption; soft: true }
    PrimaryButton { id: okButton; key: "General/ok"; Highlightable { key: "ChestHelpOkButton" } }
}
