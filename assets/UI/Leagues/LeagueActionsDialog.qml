import Kit

// How to earn league points: a row for each way, with its points and a button that starts it. Its script is a
// `LeagueActionsDialog`.
DialogFrame {
    titleKey: "General/leagues_actions_title"
    ribbonColor: Theme.go

    Script { name: "LeagueActionsDialog" }
    Body { key: "General/leagues_actions_body"; size: 38; soft: true }
    ScrollingListView { id: actionList; width: parent.width; height: 900; cell: LeagueActionLineItem {} }
}
