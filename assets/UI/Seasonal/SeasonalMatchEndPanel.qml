import Kit

// The active season's panel beside the match end's buttons, which holds the season's widget while it shows.
Item {
    id: seasonalContainer

    anchors.fill: parent
    visible: false
}
