import Kit
import "../Widgets"

// One of my team's members on a team event's board: place, picture, name and score; my row is ringed. Its script is
// a `TeamEventPlayerScoreCell`.
Slab {
    id: row
    width: parent ? parent.width : 824
    height: 164
    color: Theme.white

    Script { name: "TeamEventPlayerScoreCell" }
    StateSwitch { id: rankSwitch; cases: ({ gold: goldMedal, silver: silverMedal, bronze: bronzeMedal, normal: rank }) }
    RoundedRectangle { id: meState; anchors.fill: parent; anchors.bottomMargin: Theme.lip; radius: Theme.corner; color: Theme.clear; border { width: 6; color: Theme.gold } visible: false }
    Item {
        id: place
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 84
        height: 84

        Icon { id: goldMedal; anchors.centerIn: parent; size: 80; emoji: "🥇"; visible: false }
        Icon { id: silverMedal; anchors.centerIn: parent; size: 80; emoji: "🥈"; visible: false }
        Icon { id: bronzeMedal; anchors.centerIn: parent; size: 80; emoji: "🥉"; visible: false }
        Label { id: rank; anchors.fill: parent; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    }
    PlayerBadge { id: profile; anchors { left: place.right; leftMargin: 12; verticalCenter: parent.verticalCenter } size: 108; nameText: nameLabel }
    Label { id: nameLabel; anchors { left: profile.right; right: scoreRow.left; margins: 20; verticalCenter: parent.verticalCenter } }
    Row {
        id: scoreRow
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        spacing: 10

        Glyph { size: 44; text: "star"; color: Theme.gold }
        Label { id: score }
    }
}
