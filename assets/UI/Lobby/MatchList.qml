import Kit
import "../DuelJourney"
import "../TeamEvents"

Item {
    id: matchList

    // How long the rows are, end to end: the empty state keeps below them.
    property real rowsLength: 0

    Script { name: "LobbyScrollerView" }
    Stack {
        id: emptyState

        // Below the rows, centred in the room that the list would have on its own. Where the rows leave less, it moves
        // down towards the foot and the mascot shrinks; where they leave too little, the mascot and then the text stay
        // hidden, rather than show behind them.
        readonly property real free: matchList.height - matchList.rowsLength - Theme.margin
        readonly property real mascotSize: Math.min(340, free - spacing - emptyText.height)
        readonly property bool roomForMascot: mascotSize >= 160
        readonly property real shown: roomForMascot ? mascotSize + spacing + emptyText.height : emptyText.height

        anchors {
            bottom: parent.bottom
            bottomMargin: Math.max(Theme.margin, Math.min(Math.max(0, parent.height - 1000) / 2 + Theme.margin, free - shown))
        }
        visible: false

        Icon { size: emptyState.mascotSize; source: "UI/Art/Mascot"; visible: emptyState.roomForMascot }
        Body { id: emptyText; width: 760; key: "General/lobby_empty"; visible: emptyState.free >= height }
    }
    Spinner { id: spinnerPullDown; anchors.horizontalCenter: parent.horizontalCenter; y: Theme.gap; visible: false }
    RecyclingList { id: scroller; anchors.fill: parent; padding: 16; spacing: 20 }
    // The rows stay in sight and in reach while they are brought up to date.
    Item {
        id: loadingScreen
        anchors.fill: parent

        Script { name: "ListLoadingScreen" }
        Item {
            id: group
            anchors.fill: parent
            visible: false

            LoadingSpinner { anchors { right: parent.right; rightMargin: Theme.margin + 8; bottom: parent.top; bottomMargin: 8 } size: 56 }
        }
    }
    Component { id: headerTemplate; HeaderCell {} }
    Component { id: completedHeaderTemplate; HeaderCell { script: "LobbyCompletedHeaderCellView"; canClear: true } }
    Component { id: matchTemplate; MatchCell {} }
    Component { id: facebookConnectTemplate; ConnectFriendsCell {} }
    Component { id: carouselTemplate; LobbyCarousel {} }
    Component {
        id: dailyChallengeTemplate

        CardCell { Script { name: "LobbyDailyChallengeView" } card: DailyChallengeCard { Highlightable { key: "lobby_daily_challenge"; dupeIsError: false } } }
    }
    Component {
        id: eventTemplate

        CardCell {
            card: EventCard { id: eventCard }

            Script {
                name: "LobbyEventCellView"
                property Item stateSwitch: eventCard.stateSwitch
                property Item playHighScoreButton: eventCard.playHighScoreButton
                property Item playTotalScoreButton: eventCard.playTotalScoreButton
            }
        }
    }
    Component {
        id: duelJourneyTemplate

        CardCell {
            height: 270
            card: DuelJourneyCard { id: journeyCard }

            Script {
                name: "LobbyDuelJourneyView"
                property Item stateSwitch: journeyCard.stateSwitch
                property Item nextTimeLabel: journeyCard.nextTimeLabel
                property Item curTimeLabel: journeyCard.curTimeLabel
                property Item bossContainer: journeyCard.bossContainer
                property Item bodyText: journeyCard.bodyText
                property Item goButton: journeyCard.goButton
                property Item claimButton: journeyCard.claimButton
            }
        }
    }
    Component {
        id: teamEventTemplate

        CardCell {
            card: TeamEventCard { id: teamEventCard }

            Script {
                name: "LobbyTeamEventCellView"
                property Item stateSwitch: teamEventCard.stateSwitch
                property Item playButton: teamEventCard.playButton
                property list<Item> timerLabel: [teamEventCard.timerLabel]
                property list<Item> timerContainer: [teamEventCard.timerContainer]
            }
        }
    }
    Component { id: quibboTemplate; CardCell { Script { name: "LobbyQuibboCellView" } card: QuibboCard {} } }
    Component { id: suggestedMatchTemplate; CardCell { Script { name: "LobbySuggestedMatchCellView" } height: 196; card: SuggestedMatchCard {} } }
}
