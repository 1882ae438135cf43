import Kit
import "../Widgets"
import "../Events"
import "../TeamEvents"
import "../Teams"

// A team treasure event: every member's wins add up to the team's total, which opens three chests one after the
// other. Each member opens their own share of a chest. Below, the board of my team's players.
TeamEventScreen {
    id: screen

    objectName: "TeamEventTreasureScreenView"
    titleKey: "General/team_event_treasure_name"

    Script {
        name: "TeamEventTreasureScreenView"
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
        property list<Item> rewardTierChestSwitch: [chest1.chestSwitch, chest2.chestSwitch, chest3.chestSwitch]
        property list<Item> rewardTierAmountLabels: [chest1.amountLabel, chest2.amountLabel, chest3.amountLabel]
        property list<Item> rewardTierClaimButtons: [chest1.claimButton, chest2.claimButton, chest3.claimButton]
        property Item claimReward01Button: chest1.claimButton
        property Item claimReward02Button: chest2.claimButton
        property Item claimReward03Button: chest3.claimButton
        // Where each chest sits on the bar, from 0 to 1.
        property var rewardTierFillAmounts: [0.2, 0.55, 1.0]
    }
    Component { id: leaderboardPlayerCellTemplate; TeamEventPlayerScoreCell {} }
    Component { id: leaderboardTeamCellTemplate; TeamEventScoreCell {} }

    Column {
        parent: screen.body
        width: parent.width
        spacing: 12

        Row {
            id: teamRow
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Theme.gap
            height: 110

            RoundedRectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 110
                height: 110
                radius: 55
                color: Theme.water

                Item { id: teamEmblem; anchors { fill: parent; margins: 8 } }
            }
            Heading { id: teamName; anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 760) }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30

            TeamTreasureChest { id: chest1 }
            TeamTreasureChest { id: chest2 }
            TeamTreasureChest { id: chest3 }
        }
        Item {
            anchors { left: parent.left; right: parent.right; leftMargin: Theme.margin; rightMargin: Theme.margin }
            height: 70

            FillBar { id: rewardProgressFill; anchors { left: parent.left; right: totalPanel.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } height: 56; fillColor: Theme.gold; showText: false }
            Panel {
                id: totalPanel
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                width: 260
                height: 70
                radius: height / 2

                Label { id: totalScoreLabel; anchors { fill: parent; leftMargin: 16; rightMargin: 16 } size: 40; horizontalAlignment: Text.AlignHCenter }
            }
        }
    }
}
