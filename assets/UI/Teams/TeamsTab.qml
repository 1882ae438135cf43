import Kit
import "../Widgets"

// The lobby's teams tab: my team, the team search and the team chat behind an inner bar, with the introduction
// behind the help button. Its script is a `TeamsTabContent`.
Item {
    anchors.fill: parent
    visible: false

    Script { name: "TeamsTabContent"; property Item teamChatView: chatPage.teamChat }
    Item {
        id: header
        anchors { left: parent.left; right: parent.right; margins: Theme.margin }
        height: 150

        Title { anchors { left: parent.left; right: helpButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/tab_teams" }
        GlyphButton { id: helpButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } width: Theme.touch; height: Theme.touch; glyph: "help" }
    }
    TabBar {
        id: teamsTabs
        anchors { top: header.bottom; left: parent.left; right: parent.right; leftMargin: Theme.margin; rightMargin: Theme.margin }
        width: undefined
        defaultTab: myTeamTab

        TabButton { id: myTeamTab; tabName: "MyTeam"; key: "General/teamscreens_tab_my_team"; contents: myTeamPage }
        TabButton { id: searchTab; tabName: "Search"; key: "General/teamscreens_tab_search"; contents: searchPage }
        TabButton { id: chatTab; tabName: "Chat"; key: "General/teamscreens_tab_chat"; contents: chatPage }
    }
    Badge { id: chatBadge; x: teamsTabs.x + chatTab.x + chatTab.width - width; y: teamsTabs.y - 16; visible: false }
    Item {
        anchors { fill: parent; topMargin: header.height + teamsTabs.height + Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin; bottomMargin: Theme.gap }

        TeamsTabMyTeam { id: myTeamPage }
        TeamsTabSearch { id: searchPage }
        TeamsTabChat { id: chatPage; chatBadge: chatBadge; chatBadgeLabel: chatBadge.label }
    }
}
