import Kit
import "../FeatureBar"

// The video ladder on the lobby's feature bar.
FeatureBarButton {
    id: ladder

    emoji: "🪜"
    color: Theme.magic
    resting: inactiveState.visible

    Script {
        property Item card: ladder.card
        property Item badgeState: ladder.badge

        name: "W2ELadderButton"
    }

    Binding { target: ladder.caption; property: "key"; value: "General/ad_ladder_short" }

    Item { id: activeState; anchors.fill: parent }
    Item {
        id: inactiveState

        anchors.fill: parent
        visible: false

        RoundedRectangle {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            width: Math.min(ladder.width, timeRemainingLabel.implicitWidth + 28)
            height: 46
            radius: height / 2
            color: Theme.night

            Caption { id: timeRemainingLabel; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 28; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
