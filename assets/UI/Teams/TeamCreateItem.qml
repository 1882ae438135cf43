import Kit

// The row that founds a team. Its script is a `TeamCreateItem`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176
    color: Theme.water

    Script { name: "TeamCreateItem" }
    Icon { id: icon; x: 28; anchors.verticalCenter: parent.verticalCenter; size: 112; emoji: "🏰" }
    Column {
        anchors { left: icon.right; leftMargin: 32; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }

        Label { width: parent.width; size: 50; key: "General/teamscreens_create_button" }
        Caption { width: parent.width; key: "General/teamscreens_create_team_body" }
    }
}
