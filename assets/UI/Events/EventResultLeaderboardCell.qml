import Kit

// One player of an event's board among the results.
Item {
    property alias script: script.name

    width: parent ? parent.width : 1000
    height: 162

    Script { id: script; name: "EventHighScoreResultLeaderboardCellView" }
    EventLeaderboardCell { id: leaderboardCell; width: parent.width }
}
