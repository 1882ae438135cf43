import Kit

// A league's board: the message over it and the recycling list of its rows and zone lines. Its script is a
// `LeagueListView`; a screen that shows the season's time or my badge with it hands them in.
Item {
    id: view

    property Item timerLabel
    property Item badgeSwitch
    property alias messageLabel: messageLabel
    property alias showMessage: messageLabel.visible

    Script {
        name: "LeagueListView"

        property Item timerLabel: view.timerLabel
        property Item messageLabel: messageLabel
        property Item badgeSwitch: view.badgeSwitch
    }
    Component { id: playerCell; LeagueLeaderboardCell {} }
    Component { id: breakerCell; LeagueBreakerListItem {} }
    Label {
        id: messageLabel
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: visible ? 110 : 0
        size: Theme.body
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        fontSizeMode: Text.Fit
    }
    RecyclingList {
        id: scroller
        anchors { left: parent.left; right: parent.right; top: messageLabel.bottom; bottom: parent.bottom }
        spacing: 14
        padding: 16
    }
}
