import Kit
import "../Account"
import "../Help"

DialogFrame {
    titleKey: "General/promo_code_title"
    ribbonColor: Theme.magic

    Script { name: "PromotionCodeEntryDialog" }
    Medallion { emoji: "🎟️" }
    Body { key: "General/promo_code_body" }
    TextField {
        id: inputField
        width: parent.width
        placeholderKey: "General/promo_code_placeholder"
        alignment: Text.AlignHCenter
        limit: 32
        hints: Qt.ImhUppercaseOnly | Qt.ImhNoPredictiveText
    }
    FieldError { id: errorLabel }
    PrimaryButton { id: submitButton; key: "General/promo_code_submit" }
}
