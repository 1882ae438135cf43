import Kit
import "../Events"

// One board of the team-event panel, with its loaded and failed looks.
Item {
    property alias script: script.name

    Script { id: script; name: "TeamEventViewTab_TeamLeaderboardView" }
    StateSwitch { id: loadedLeaderboardState; cases: ({ loaded: leaderboardContents, failed: failedCaption }) }
    ScrollingListView { id: leaderboardContents; anchors.fill: parent; spacing: 12; cell: EventLeaderboardCell { disableClick: true } }
    Caption { id: failedCaption; anchors.centerIn: parent; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; key: "General/team_event_view_failed" }
}
