import Kit
import "../Widgets"

// A pending join request in the leader's roster of the teams tab: tap to approve or ignore it. Its script is a
// `TeamJoinRequestCell`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176
    color: Theme.water

    Script { name: "TeamJoinRequestCell" }
    PlayerBadge { id: profileWidget; x: 20; anchors.verticalCenter: parent.verticalCenter; size: 116; nameText: nameLabel }
    Column {
        anchors { left: profileWidget.right; right: viewButton.left; margins: 20; verticalCenter: parent.verticalCenter }

        Label { id: nameLabel; width: parent.width }
        Caption { width: parent.width; key: "General/team_join_approve_header" }
    }
    Button { id: viewButton; anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter } width: 310; height: Theme.touch; size: Theme.caption; glyph: "how_to_reg"; key: "General/teamscreens_request_answer" }
}
