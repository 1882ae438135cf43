import Kit
import "../TeamChat"

// The teams tab's chat: my team's room, or the invitation to join a team. Its script is a `TeamsTab_Chat`.
Item {
    readonly property alias teamChat: teamChat
    property alias chatBadge: teamChat.chatBadge
    property alias chatBadgeLabel: teamChat.chatBadgeLabel

    anchors.fill: parent
    visible: false

    Script {
        name: "TeamsTab_Chat"

        property Item teamSwitch: head.teamSwitch
        property Item teamEmblem: head.teamEmblem
        property Item myTeamNameText: head.myTeamNameText
        property Item teamInfoButton: head.teamInfoButton
        property Item teamChat: teamChat
    }
    TeamHeader { id: head }
    TeamChatView { id: teamChat; anchors { fill: parent; topMargin: head.height + Theme.gap } }
}
