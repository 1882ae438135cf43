import Kit
import "../Offers"

// The progressive offer: the next three steps of its ladder and the time left.
DialogFrame {
    titleKey: "General/progressive_iap_title"
    ribbonColor: Theme.magic

    Script { name: "ProgressiveIAPDialog"; property Item timerText: timer.label }
    OfferTimer { id: timer; anchors.horizontalCenter: parent.horizontalCenter }
    Column {
        id: rows
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        ProgressiveStepRow {}
        ProgressiveStepRow {}
        ProgressiveStepRow {}
    }
}
