import Kit

// A place on the podium: its prize over the player who holds it.
Item {
    property alias script: script.name
    property alias tierScript: rewardTier.script

    width: parent ? parent.width : 1000
    height: 326

    Script { id: script; name: "EventHighScoreResultLeaderboardCellView" }
    EventRewardTier { id: rewardTier; width: parent.width }
    EventLeaderboardCell { id: leaderboardCell; y: 164; width: parent.width }
}
