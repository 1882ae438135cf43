import Kit
import "../Widgets"

// One tier in the list of divisions: its badge, its name and its end-of-season bonus, on its tint. Its script is a
// `LeagueDivisionLineItem`, or for my tier a `LeagueDivisionLineItemMe` with my picture.
Item {
    id: row

    property alias script: script.name
    property bool mine: false
    property alias meColor: script.meColor

    width: parent ? parent.width : 820
    height: 170

    Script { id: script; name: "LeagueDivisionLineItem"; property color meColor: Theme.gold }
    LeagueTierSwitch { id: leagueBadgeSwitch }
    RoundedRectangle {
        id: backgroundImage

        readonly property bool light: true

        anchors.fill: parent
        radius: Theme.corner
        color: Theme.white
    }
    LeagueBadgeView { id: badge; x: Theme.gap; anchors.verticalCenter: parent.verticalCenter; size: 130 }
    LeagueProfileFrame { id: frame; visible: false }
    Label {
        anchors { left: badge.right; leftMargin: Theme.gap; right: bonusPercentageContainer.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        size: 44
        color: Theme.ink
        key: leagueBadgeSwitch.current === "" ? "" : "Events/LeagueName_" + leagueBadgeSwitch.current
    }
    PlayerBadge { id: playerProfile; visible: row.mine; anchors { right: bonusPercentageContainer.left; rightMargin: 12; verticalCenter: parent.verticalCenter } size: 110 }
    RoundedRectangle {
        id: bonusPercentageContainer
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        width: bonusPercentageLabel.implicitWidth + 32
        height: 70
        radius: height / 2
        color: Theme.go

        Label { id: bonusPercentageLabel; anchors.centerIn: parent; size: 36; color: Theme.white }
    }
}
