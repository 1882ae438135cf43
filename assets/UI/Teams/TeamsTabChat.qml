import Kit

// The teams tab's chat: my team's room, or the invitation to join a team. Its script is a `TeamsTab_Chat`.
Item {
    anchors.fill: parent
    visible: false

    Script {
        name: "TeamsTab_Chat"

        property Item teamSwitch: head.teamSwitch
        property Item teamEmblem: head.teamEmblem
        property Item myTeamNameText: head.myTeamNameText
        property Item teamInfoButton: head.teamInfoButton
    }
    TeamHeader { id: head }
    Item {
        id: chatArea
        anchors { fill: parent; topMargin: head.height + Theme.gap }
    }
}
