import Kit
import "../Widgets"
import "../Events"
import "../TeamEvents"
import "../Teams"

// A best-score team event: each member's best game counts for the team. Until I have scored it shows the prizes by
// the team's place; then the board of my team's players and the board of the teams.
TeamEventScreen {
    id: screen

    objectName: "TeamEventHighScoreScreenView"
    titleKey: "General/team_event_high_score_name"

    Script {
        name: "TeamEventHighScoreScreenView"
        property Item homeButton: screen.homeButton
        property Item timeLabel: screen.timeLabel
        property Item ticketResourceWidget: screen.ticketResourceWidget
        property Item ticketCostLabel: screen.ticketCostLabel
        property Item playButtonSwitch: screen.playButtonSwitch
        property Item playFreeButton: screen.playFreeButton
        property Item findTeamButton: screen.findTeamButton
        property Item playRvButton: screen.playRvButton
        property Item playTicketButton: screen.playTicketButton
        property Item resultsScroller: screen.resultsScroller
        property Item leaderboardLoadingState: screen.leaderboardLoadingState
        property Item leaderboardEmptyState: screen.leaderboardEmptyState
        property list<Item> eventRewardTiers: [tier1, tier2, tier3, tier4, tier5]
    }
    StateSwitch { id: leaderboardRewardSwitch; cases: ({ rewards: [rewardsState, rewardsCaption], leaderboard: [leaderboardTabContainer, screen.boardContent] }) }
    Component { id: leaderboardPlayerCellTemplate; TeamEventPlayerScoreCell {} }
    Component { id: leaderboardTeamCellTemplate; TeamEventScoreCell {} }

    Item {
        parent: screen.body
        width: parent.width
        height: Theme.touch

        TabBar {
            id: leaderboardTabContainer
            anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
            defaultTab: yourTeamTab

            TabButton { id: yourTeamTab; tabName: "your_team"; key: "General/team_event_tab_your_team"; contents: yourTeamPage }
            TabButton { id: teamsTab; tabName: "teams"; key: "General/team_event_tab_teams"; contents: teamsPage }
        }
        // Both tabs show the one list below; only its rows change.
        Item { id: yourTeamPage; Script { name: "TabContent" } }
        Item { id: teamsPage; Script { name: "TabContent" } }
        Caption { id: rewardsCaption; anchors.centerIn: parent; key: "General/team_event_screen_rewards"; color: Theme.mist }
    }
    Item {
        id: rewardsState
        parent: screen.boardArea
        anchors.fill: parent

        ScrollView {
            anchors.fill: parent

            Column {
                width: parent.width
                spacing: 16

                EventRewardTier { id: tier1; script: "TeamEventRewardTier" }
                EventRewardTier { id: tier2; script: "TeamEventRewardTier" }
                EventRewardTier { id: tier3; script: "TeamEventRewardTier" }
                EventRewardTier { id: tier4; script: "TeamEventRewardTier" }
                EventRewardTier { id: tier5; script: "TeamEventRewardTier" }
            }
        }
    }
}
