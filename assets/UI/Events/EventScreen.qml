import Kit
import "../Widgets"

// A solo score event: the time left, my tickets, the prizes by place until I have scored and then the standings,
// and a button that plays. The high-score and total-score screens are made of it.
Item {
    id: screen

    property string kind: "HighScore"
    property alias titleKey: header.titleKey
    property alias splash: splash.source

    anchors.fill: parent

    Script {
        name: screen.kind + "EventScreenView"
        property Item homeButton: header.backButton
        property Item titleLabel: header.titleLabel
        property list<Item> ticketCostLabel: [ticketCost]
        property list<Item> rewardBandScrollItem: [band1, band2, band3, band4, band5, band6]
    }
    StateSwitch { id: stateSwitch; cases: ({ EventResultsScreen: resultsState, EventRewardScreen: rewardState }) }
    StateSwitch { id: playButtonSwitch; cases: ({ ended: endedButton, free: playFreeButton, rv: playRvButton, ticket: playTicketButton }) }
    Component { id: resultHeaderTemplate; EventResultHeaderCell { script: "Event" + screen.kind + "ResultHeaderCellView"; tierScript: screen.kind + "EventRewardTier" } }
    Component { id: leaderboardCellTemplate; EventResultLeaderboardCell { script: "Event" + screen.kind + "ResultLeaderboardCellView" } }
    Component { id: leaderboard1CellTemplate; EventResultPodiumCell { script: "Event" + screen.kind + "ResultLeaderboardCellView"; tierScript: screen.kind + "EventRewardTier" } }
    Component { id: leaderboard2CellTemplate; EventResultPodiumCell { script: "Event" + screen.kind + "ResultLeaderboardCellView"; tierScript: screen.kind + "EventRewardTier" } }
    Component { id: leaderboard3CellTemplate; EventResultPodiumCell { script: "Event" + screen.kind + "ResultLeaderboardCellView"; tierScript: screen.kind + "EventRewardTier" } }

    ScreenHeader { id: header }
    Icon { id: splash; anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom } width: 840; height: 300; size: 300 }
    Row {
        id: infoRow
        anchors { horizontalCenter: parent.horizontalCenter; top: splash.bottom; topMargin: Theme.gap }
        spacing: Theme.gap

        Panel {
            width: 560
            height: 96
            radius: height / 2

            Glyph { x: 24; anchors.verticalCenter: parent.verticalCenter; size: 56; text: "schedule" }
            Label { id: timeLabel; anchors { left: parent.left; right: parent.right; leftMargin: 96; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } size: 40 }
        }
        ResourceWidget { id: ticketResourceWidget; anchors.verticalCenter: parent.verticalCenter; height: 96 }
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: infoRow.bottom; bottom: footer.top; topMargin: Theme.gap; bottomMargin: Theme.gap }

        Item {
            id: rewardState
            anchors.fill: parent

            Caption { id: rewardsCaption; anchors.horizontalCenter: parent.horizontalCenter; key: "General/event_screen_rewards"; color: Theme.mist }
            ScrollView {
                anchors { fill: parent; topMargin: rewardsCaption.height + 12; leftMargin: Theme.margin; rightMargin: Theme.margin }

                Column {
                    width: parent.width
                    spacing: 16

                    EventRewardTier { id: band1; script: screen.kind + "EventRewardTier" }
                    EventRewardTier { id: band2; script: screen.kind + "EventRewardTier" }
                    EventRewardTier { id: band3; script: screen.kind + "EventRewardTier" }
                    EventRewardTier { id: band4; script: screen.kind + "EventRewardTier" }
                    EventRewardTier { id: band5; script: screen.kind + "EventRewardTier" }
                    EventRewardTier { id: band6; script: screen.kind + "EventRewardTier" }
                }
            }
        }
        Item {
            id: resultsState
            anchors.fill: parent

            Caption { id: resultsCaption; anchors.horizontalCenter: parent.horizontalCenter; key: "General/event_screen_results"; color: Theme.mist }
            RecyclingList { id: resultsScroller; anchors { fill: parent; topMargin: resultsCaption.height + 12; leftMargin: Theme.margin; rightMargin: Theme.margin } spacing: 16 }
        }
    }
    Item {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.margin }
        height: 144

        PrimaryButton { id: playFreeButton; anchors.horizontalCenter: parent.horizontalCenter; width: 660; height: 144; key: "General/event_screen_play_free" }
        Button {
            id: playRvButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: 660
            height: 144
            color: Theme.magic
            glyph: playRvPay.glyph
            icon: playRvPay.icon
            key: "General/event_screen_play_rv"

            VideoPayment { id: playRvPay; note: true }
        }
        Card {
            id: playTicketButton
            anchors.horizontalCenter: parent.horizontalCenter
            width: 660
            height: 144
            color: Theme.go

            Row {
                anchors { centerIn: parent; verticalCenterOffset: -Theme.lip / 2 }
                spacing: Theme.gap

                Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; key: "General/event_screen_play_ticket" }
                RoundedRectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: ticketRow.width + 2 * Theme.gap
                    height: 84
                    radius: height / 2
                    color: Theme.dusk

                    Row {
                        id: ticketRow
                        anchors.centerIn: parent
                        spacing: 8

                        Icon { anchors.verticalCenter: parent.verticalCenter; size: 56; emoji: "🎟️" }
                        Label { id: ticketCost; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
                    }
                }
            }
        }
        Button { id: endedButton; anchors.horizontalCenter: parent.horizontalCenter; width: 660; height: 144; interactable: false; key: "General/event_screen_play_ended" }
    }
}
