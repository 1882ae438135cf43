import Kit
import "../FeatureBar"

// An event's button on the feature bar: its short name on a ribbon, its picture, my place on its board in the corner,
// and below whether it starts soon, runs (with the time left) or is over. Its script is an `EventHUDButton`.
FeatureBarButton {
    id: frame

    // Wide enough for a countdown of hours, minutes and seconds under the card.
    width: 200
    resting: overState.visible

    Script { name: "EventHUDButton"; property Item button: frame.card }
    RoundedRectangle {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: -22 }
        width: parent.width
        height: 44
        radius: height / 2
        color: Theme.gold
        readonly property bool light: true

        AnimatedLabel { id: eventNameLabel; anchors { fill: parent; leftMargin: 10; rightMargin: 10 } size: 26; horizontalAlignment: Text.AlignHCenter }
    }
    RoundedRectangle {
        id: positionContainer
        anchors { right: parent.right; top: parent.top; topMargin: 20 }
        visible: false
        width: Math.max(height, positionNameLabel.implicitWidth + 24)
        height: 50
        radius: height / 2
        color: Theme.alert

        AnimatedLabel { id: positionNameLabel; anchors.centerIn: parent; size: 30 }
    }
    RoundedRectangle {
        id: rewardsClaimedCheckBox
        anchors { left: parent.left; bottom: parent.bottom; bottomMargin: 40 }
        visible: false
        width: 50
        height: 50
        radius: 25
        color: Theme.go

        Glyph { anchors.centerIn: parent; size: 36; text: "check" }
    }
    RoundedRectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        width: parent.width
        height: 46
        radius: height / 2
        color: Theme.night

        Label { id: startingSoonState; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 28; horizontalAlignment: Text.AlignHCenter; key: "General/event_hud_soon" }
        Label { id: overState; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 28; horizontalAlignment: Text.AlignHCenter; key: "General/event_hud_over" }
        Item {
            id: activeState
            anchors.fill: parent

            Figures { id: timeRemainingLabel; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 28; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
