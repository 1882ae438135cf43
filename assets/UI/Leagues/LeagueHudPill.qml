import Kit

// The home tab's league pill: my league's badge and name, my place and the season's time left. Its script is a
// `LeagueHudButton`.
Item {
    id: pill

    implicitWidth: row.width + 2 * Theme.gap
    implicitHeight: 96

    Script { name: "LeagueHudButton" }
    Pressable {
        id: button
        anchors.fill: parent

        Panel { anchors.fill: parent; radius: height / 2 }
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 12

            Icon { anchors.verticalCenter: parent.verticalCenter; size: pill.height * 0.8; source: "UI/Icons/Resource/LeagueCupIcon" }
            Column {
                anchors.verticalCenter: parent.verticalCenter

                Label { id: leagueLabel; size: Theme.caption }
                Row {
                    spacing: 10

                    Label { id: position; size: Theme.caption - 4; color: Theme.gold; visible: text !== "" }
                    Label { id: remainingTime; size: Theme.caption - 4; soft: true }
                }
            }
        }
    }
}
