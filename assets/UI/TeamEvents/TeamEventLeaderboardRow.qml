import Kit
import "../Events"

// One row of a team event's board: a player of my team, or a team.
Item {
    width: parent ? parent.width : 1000
    height: 162

    Script { name: "TeamEventLeaderboardCellView" }
    EventLeaderboardCell { id: leaderboardCell; width: parent.width; disableClick: true }
}
