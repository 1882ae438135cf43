import Kit

// The head of a teams-tab page: my team's emblem and name with its info button, or the invitation to join a team.
Item {
    id: head

    readonly property alias teamSwitch: teamSwitch
    readonly property alias teamEmblem: teamEmblem
    readonly property alias myTeamNameText: myTeamNameText
    readonly property alias teamInfoButton: teamInfoButton

    width: parent.width
    height: 160

    StateSwitch { id: teamSwitch; cases: ({ my_team: myTeam, join_team: joinTeam }) }
    Card {
        id: myTeam
        anchors.fill: parent
        visible: false

        Icon { id: teamEmblem; x: 20; anchors.verticalCenter: parent.verticalCenter; size: 120; emoji: "🛡️" }
        Heading { id: myTeamNameText; anchors { left: teamEmblem.right; right: teamInfoButton.left; margins: Theme.gap; verticalCenter: parent.verticalCenter } }
        Button { id: teamInfoButton; anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter } width: 200; height: Theme.touch; glyph: "info"; size: Theme.caption; key: "General/teamscreens_info_button" }
    }
    Item {
        id: joinTeam
        anchors.fill: parent
        visible: false

        Icon { id: joinIcon; x: 20; anchors.verticalCenter: parent.verticalCenter; size: 120; emoji: "🤝" }
        Heading { anchors { left: joinIcon.right; right: parent.right; margins: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/teamscreens_join_team" }
    }
}
