import Kit
import "../Help"

DialogFrame {
    titleKey: "System/save_recovered_header"
    closable: false

    Script { name: "SaveRecoveredDialog" }
    Medallion { emoji: "💾" }
    Body { id: bodyText; key: "System/save_recovered_previous_body" }
    Caption { id: whenText; width: parent.width; horizontalAlignment: Text.AlignHCenter }
    PrimaryButton { id: okButton; key: "System/save_recovered_ok" }
}
