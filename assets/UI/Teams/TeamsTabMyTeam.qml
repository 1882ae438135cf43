import Kit
import "../TeamEvents"

// The teams tab's own team: its members, with the join requests on top for the leader; or, without a team, suggested
// teams with a search row and a create row. Its script is a `TeamsTab_MyTeam`.
Item {
    anchors.fill: parent
    visible: false

    Script {
        name: "TeamsTab_MyTeam"

        property Item teamSwitch: head.teamSwitch
        property Item teamEmblem: head.teamEmblem
        property Item myTeamNameText: head.myTeamNameText
        property Item teamInfoButton: head.teamInfoButton
    }
    Component { id: headerTemplate; TeamScrollHeaderItem {} }
    Component { id: teamMemberTemplate; TeamMemberDetails {} }
    Component { id: joinRequestTemplate; TeamJoinRequestCell {} }
    Component { id: teamSummaryTemplate; TeamCell {} }
    Component { id: searchCTATemplate; TeamSearchItem {} }
    Component { id: createTeamTemplate; TeamCreateItem {} }

    TeamHeader { id: head }
    RecyclingList { id: scroller; anchors { fill: parent; topMargin: head.height + Theme.gap; bottomMargin: widgets.height + Theme.gap } spacing: 16 }
    Spinner { id: searchLoadingScreen; anchors.centerIn: parent; visible: false }
    Column {
        id: widgets
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: Theme.gap

        TeamEventWidget { id: teamEventWidget_01 }
        TeamEventWidget { id: teamEventWidget_02 }
    }
}
