import Kit
import "../Widgets"
import "../Events"

// What the two team-event screens share: the time left, my tickets, the board of my team's players (and, on the
// best-score screen, of the teams) with its loading and empty looks, and a play button that is free, by video, by
// ticket or over. The screens put their own part under `body`, and their script on the root.
Item {
    id: screen

    property alias titleKey: header.titleKey
    readonly property alias boardArea: boardArea
    readonly property alias boardContent: boardContent
    readonly property alias body: body
    // For the script of the screen that is made of it.
    readonly property alias homeButton: header.backButton
    readonly property alias timeLabel: timeLabel
    readonly property alias ticketResourceWidget: ticketResourceWidget
    readonly property alias ticketCostLabel: ticketCostLabel
    readonly property alias playButtonSwitch: playButtonSwitch
    readonly property alias playFreeButton: playFreeButton
    readonly property alias findTeamButton: findTeamButton
    readonly property alias playRvButton: playRvButton
    readonly property alias playTicketButton: playTicketButton
    readonly property alias resultsScroller: resultsScroller
    readonly property alias leaderboardLoadingState: leaderboardLoadingState
    readonly property alias leaderboardEmptyState: leaderboardEmptyState

    anchors.fill: parent

    StateSwitch { id: playButtonSwitch; cases: ({ ended: endedButton, noteam: findTeamButton, free: playFreeButton, rv: playRvButton, ticket: playTicketButton }) }

    ScreenHeader { id: header }
    Row {
        id: infoRow
        anchors { horizontalCenter: parent.horizontalCenter; top: header.bottom }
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
        id: body
        anchors { left: parent.left; right: parent.right; top: infoRow.bottom; topMargin: Theme.gap }
        height: childrenRect.height
    }
    Item {
        id: boardArea
        anchors { left: parent.left; right: parent.right; top: body.bottom; bottom: footer.top; topMargin: Theme.gap; bottomMargin: Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }

        Item {
            id: boardContent
            anchors.fill: parent

            RecyclingList { id: resultsScroller; anchors.fill: parent; spacing: 16 }
            LoadingSpinner { id: leaderboardLoadingState; anchors.centerIn: parent }
            Caption { id: leaderboardEmptyState; anchors.centerIn: parent; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; maximumLineCount: 3; key: "General/team_event_screen_empty" }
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
                        Label { id: ticketCostLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
                    }
                }
            }
        }
        Button { id: endedButton; anchors.horizontalCenter: parent.horizontalCenter; width: 660; height: 144; interactable: false; key: "General/event_screen_play_ended" }
        Button { id: findTeamButton; anchors.horizontalCenter: parent.horizontalCenter; width: 660; height: 144; key: "General/event_screen_find_team" }
    }
}
