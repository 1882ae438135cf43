import Kit

DialogFrame {
    Script { name: "StageDetailsDialog" }
    Item {
        width: parent.width
        height: Theme.touch

        RoundButton { id: backButton; glyph: "chevron_left" }
        AnimatedLabel { id: levelRange; anchors.centerIn: parent; size: Theme.heading }
        RoundButton { id: forwardButton; anchors.right: parent.right; glyph: "chevron_right" }
    }
    Grid { id: levels; columns: 2; spacing: Theme.gap; Repeater { model: 10; StageDetailsItem {} } }
}
