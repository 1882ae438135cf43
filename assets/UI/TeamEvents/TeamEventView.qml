import Kit
import "../Widgets"

// The team-event panel of the team dialog: the running event with the board of my team and that of the teams, the
// time to the next, or word that none is planned. Its script is a `TeamEventView`.
Item {
    id: panel

    width: parent ? parent.width : 1000
    height: 900

    Script { name: "TeamEventView"; property Item tabContainer: tabs }
    StateSwitch { id: teamEventActiveState; cases: ({ event: eventState, soon_event: soonState, no_event: noneState }) }

    Item {
        id: eventState
        anchors.fill: parent

        Row {
            id: endsRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            height: 70

            Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/event_ends_in" }
            Label { id: activeEventTimer; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
        }
        TabBar {
            id: tabs
            anchors { top: endsRow.bottom; topMargin: 12 }
            defaultTab: interTeamTab

            TabButton { id: teamTab; tabName: "team"; key: "General/team_event_tab_your_team"; contents: teamLeaderboardView }
            TabButton { id: interTeamTab; tabName: "teams"; key: "General/team_event_tab_teams"; contents: globalLeaderboardView }
        }
        Item {
            anchors { left: parent.left; right: parent.right; top: tabs.bottom; bottom: parent.bottom; topMargin: Theme.gap }

            TeamEventBoardTab { id: teamLeaderboardView; anchors.fill: parent; script: "TeamEventViewTab_TeamLeaderboardView" }
            TeamEventBoardTab { id: globalLeaderboardView; anchors.fill: parent; script: "TeamEventViewTab_GlobalLeaderboardView" }
        }
    }
    Stack {
        id: soonState
        anchors.centerIn: parent
        width: parent.width

        Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 220; source: "UI/Chests/gold" }
        Body { key: "General/team_event_view_soon" }
        Label { id: upcomingEventTimer; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.heading }
    }
    Stack {
        id: noneState
        anchors.centerIn: parent
        width: parent.width

        Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 220; source: "UI/Chests/wood" }
        Body { key: "General/team_event_view_none" }
    }
}
