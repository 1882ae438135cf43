import Kit
import "../FeatureBar"

// The feature bar's league button: the season's time left on a ribbon, my place on the board in the corner, and my
// league's name below. Its script is a `LeagueHudButton`.
FeatureBarButton {
    id: frame

    // Wide enough for the longest league's name under the card.
    width: 200
    emoji: "🏆"
    color: Theme.gold
    caption.text: leagueLabel.text

    Script {
        name: "LeagueHudButton"

        property Item button: frame.card
        property Item leagueLabel: leagueLabel
        property Item position: position
        property Item remainingTime: remainingTime
    }
    Label { id: leagueLabel; visible: false }
    RoundedRectangle {
        readonly property bool light: true

        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: -22 }
        visible: remainingTime.text !== ""
        width: Math.min(parent.width, remainingTime.implicitWidth + 28)
        height: 44
        radius: height / 2
        color: Theme.mist

        Label { id: remainingTime; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 26; horizontalAlignment: Text.AlignHCenter }
    }
    RoundedRectangle {
        anchors { right: parent.right; top: parent.top; topMargin: 20 }
        visible: position.text !== ""
        width: Math.max(height, position.implicitWidth + 24)
        height: 50
        radius: height / 2
        color: Theme.calm

        Label { id: position; anchors.centerIn: parent; size: 30 }
    }
}
