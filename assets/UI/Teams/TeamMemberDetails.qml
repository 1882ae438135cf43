import Kit
import "../Widgets"

// One member of a team's roster: rank badge, picture and name, level, score and helps this week, the leader's mark
// and whether they are online. Its script is a `TeamMemberCellDetails`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176

    Script { name: "TeamMemberCellDetails" }
    StateSwitch { id: meSwitch; cases: ({ me: meFrame, notme: [] }) }
    StateSwitch { id: rankSwitch; cases: ({ gold: goldMedal, silver: silverMedal, bronze: bronzeMedal, normal: rankLabel }) }
    RoundedRectangle { id: meFrame; anchors.fill: parent; anchors.bottomMargin: Theme.lip; radius: Theme.corner; color: Theme.clear; border { width: 6; color: Theme.gold } visible: false }
    Item {
        id: rank
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 84
        height: 84

        Icon { id: goldMedal; anchors.centerIn: parent; size: 80; emoji: "🥇"; visible: false }
        Icon { id: silverMedal; anchors.centerIn: parent; size: 80; emoji: "🥈"; visible: false }
        Icon { id: bronzeMedal; anchors.centerIn: parent; size: 80; emoji: "🥉"; visible: false }
        Label { id: rankLabel; anchors.fill: parent; horizontalAlignment: Text.AlignHCenter; size: Theme.heading }
    }
    PlayerBadge { id: profileWidget; anchors { left: rank.right; leftMargin: 12; verticalCenter: parent.verticalCenter } size: 116; nameText: nameLabel }
    RoundedRectangle {
        id: onlineBadge
        anchors { right: profileWidget.right; bottom: profileWidget.bottom }
        width: 36
        height: 36
        radius: 18
        visible: false
        color: Theme.go
        border { width: 5; color: Theme.white }
    }
    Column {
        anchors { left: profileWidget.right; right: figures.left; margins: 20; verticalCenter: parent.verticalCenter }

        Label { id: nameLabel; width: parent.width }
        Row {
            spacing: 12

            Caption { key: "General/teamscreens_level" }
            Caption { id: levelLabel }
            Pill { id: leaderLabel; height: 48; visible: false; emoji: "👑"; key: "General/teamscreens_leader" }
        }
    }
    Column {
        id: figures
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        width: 200

        Row {
            anchors.right: parent.right
            spacing: 10

            Glyph { size: 44; text: "star"; color: Theme.gold }
            Label { id: scoreLabel; width: 146; horizontalAlignment: Text.AlignRight }
        }
        Row {
            anchors.right: parent.right
            spacing: 10

            Glyph { size: 44; text: "volunteer_activism"; color: Theme.go }
            Label { id: helpsAmountLabel; width: 146; horizontalAlignment: Text.AlignRight }
        }
    }
}
