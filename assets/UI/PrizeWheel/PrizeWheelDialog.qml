import Kit
import "../Widgets"

// The standard wheel: one spin for a video, paid out when the wheel stops.
DialogFrame {
    titleKey: "General/prize_wheel_title"
    ribbonColor: Theme.magic

    Script { name: "PrizeWheelDialog" }
    Body { key: spinPay.skips ? "General/prize_wheel_body_skip_it" : "General/prize_wheel_body" }
    WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter }
    SkipItsAdvert { id: skipItsContent; anchors.horizontalCenter: parent.horizontalCenter }
    PrimaryButton {
        id: videoSpinButton
        anchors.horizontalCenter: parent.horizontalCenter
        glyph: spinPay.glyph
        icon: spinPay.icon
        key: "General/prize_wheel_spin"

        VideoPayment { id: spinPay; note: true }
    }
    Button { id: testSpinButton; visible: false; key: "General/prize_wheel_spin" }
}
