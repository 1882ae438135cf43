import Kit

Item {
    id: matchList

    // How long the rows are, end to end: the empty state keeps below them.
    property real rowsLength: 0
    // The service failed to bring the matches and none is known: the empty state says so, not that there are none.
    property bool unreached: false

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
        Body { id: emptyText; width: 760; key: matchList.unreached ? "General/lobby_unreached" : "General/lobby_empty"; visible: emptyState.free >= height }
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
    Component { id: carouselTemplate; LobbyCarousel {} }
    Component { id: suggestedMatchTemplate; CardCell { Script { name: "LobbySuggestedMatchCellView" } height: 196; card: SuggestedMatchCard {} } }
}
