import Kit

// The row that leads to the team search. Its script is a `TeamSearchItem`.
Card {
    id: row
    width: parent ? parent.width : 824
    height: 176

    Script { name: "TeamSearchItem" }
    Icon { id: icon; x: 28; anchors.verticalCenter: parent.verticalCenter; size: 112; emoji: "🔎" }
    Column {
        anchors { left: icon.right; leftMargin: 32; right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }

        Label { width: parent.width; size: 50; key: "General/teamscreens_find_team" }
        Caption { width: parent.width; key: "General/teamscreens_find_team_body" }
    }
}
