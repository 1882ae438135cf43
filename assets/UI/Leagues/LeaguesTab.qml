import Kit

// The lobby's leagues tab, which holds the league dialog. Its script is a `LeaguesTabContent`.
Item {
    anchors.fill: parent
    visible: false

    Script { name: "LeaguesTabContent" }
    LeagueDialog { id: leagueDialog }
}
