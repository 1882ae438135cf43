import Kit
import "../Widgets"

// The high-CPM wheel: bigger prizes for one video, and a warning before it is left unspun.
DialogFrame {
    titleKey: "General/prize_wheel_deluxe_title"
    ribbonColor: Theme.warm

    Script { name: "PrizeWheelDialog" }
    Body { key: spinPay.skips ? "General/prize_wheel_deluxe_body_skip_it" : "General/prize_wheel_deluxe_body" }
    WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; faceColor: Theme.magic; makeJackpotFirst: true }
    SkipItsAdvert { id: skipItsContent; anchors.horizontalCenter: parent.horizontalCenter }
    PrimaryButton {
        id: videoSpinButton
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: spinPay.glyph
        icon: spinPay.icon
        key: "General/prize_wheel_spin"

        VideoPayment { id: spinPay; note: true }
    }
}
