import Kit
import "../Widgets"

// A team on a team event's board: place, emblem, name, score and the prizes of its place; my team's row is ringed.
// Its script is a `TeamEventScoreCell`.
Slab {
    id: row
    width: parent ? parent.width : 824
    height: 164
    color: Theme.white

    Script { name: "TeamEventScoreCell" }
    StateSwitch { id: rankSwitch; cases: ({ gold: goldMedal, silver: silverMedal, bronze: bronzeMedal, normal: rank }) }
    RoundedRectangle { id: myTeamState; anchors.fill: parent; anchors.bottomMargin: Theme.lip; radius: Theme.corner; color: Theme.clear; border { width: 6; color: Theme.gold } visible: false }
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
    Icon { id: teamEmblem; anchors { left: place.right; leftMargin: 12; verticalCenter: parent.verticalCenter } size: 104; emoji: "🛡️" }
    Column {
        anchors { left: teamEmblem.right; right: prizes.left; margins: 20; verticalCenter: parent.verticalCenter }

        NameLabel { id: teamName; width: parent.width }
        Row {
            spacing: 10

            Glyph { size: 40; text: "star"; color: Theme.gold }
            Label { id: score; size: Theme.caption }
        }
    }
    Column {
        id: prizes
        anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
        width: 180

        RewardLineItem { id: ticketRewardItem; size: 56; visible: false }
        RewardLineItem { id: gemRewardItem; size: 56; visible: false }
    }
}
