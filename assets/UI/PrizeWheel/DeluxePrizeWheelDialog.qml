import Kit

// The wheel after a finished match: one video, one spin, and the prize is yours.
DialogFrame {
    titleKey: "General/prize_wheel_finished_title"
    ribbonColor: Theme.magic

    Script { name: "GameFinishedPrizeWheelDialog"; property Item itemHighlight: highlight.ring; property Item itemHighlightDots: highlight.dots }
    Body { key: "General/prize_wheel_finished_body" }
    Item {
        width: parent.width
        height: prizeWheel.height

        WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; faceColor: Theme.magic; skipAutoGrant: true }
        WheelHighlight { id: highlight; anchors.horizontalCenter: parent.horizontalCenter; y: prizeWheel.topWedgeY + 20 - height / 2 }
    }
    PrimaryButton { id: spinButton; anchors.horizontalCenter: parent.horizontalCenter; glyph: "smart_display"; key: "General/prize_wheel_spin" }
}
