import Kit
import "../Offers"

// The progressive offer: the next three steps of its ladder and the time left.
DialogFrame {
    titleKey: "General/progressive_iap_title"
    ribbonColor: Theme.magic

    Script { name: "ProgressiveIAPDialog"; property Item timerText: timer.label }
    OfferTimer { id: timer; anchors.horizontalCenter: parent.horizontalCenter }
    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: rows.width
        height: rows.height

        Column {
            id: rows
            spacing: Theme.gap

            ProgressiveStepRow {}
            ProgressiveStepRow {}
            ProgressiveStepRow {}
        }
        // What a claim gave rises from the top row, one reward after another.
        Row {
            id: claimedRewardItemContainers
            x: 24
            y: 30
            z: 20
            spacing: 6

            Repeater { model: 4; Item { width: 150; height: 190; visible: false; ProgressiveRewardCell {} } }
        }
    }
}
