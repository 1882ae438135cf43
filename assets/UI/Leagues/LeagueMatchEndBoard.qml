import Kit

// My league's board over the match end once its points were collected: my row climbs from where I saw it last.
Item {
    id: leaguesContent

    anchors.fill: parent
    visible: false
    opacity: 0

    Script { name: "LeagueMatchEndBoard" }

    Heading { id: leaguesTitle; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 150 } key: "General/leagues_match_end_title" }
    LeagueListView {
        id: leaguesListView
        // Room at the sides for my row, which grows a little as it climbs.
        anchors { left: parent.left; right: parent.right; top: leaguesTitle.bottom; bottom: leaguesContinueButton.top; margins: Theme.margin; leftMargin: 72; rightMargin: 72 }
        showMessage: false
    }
    PrimaryButton { id: leaguesContinueButton; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 130 } key: "General/continue" }
}
