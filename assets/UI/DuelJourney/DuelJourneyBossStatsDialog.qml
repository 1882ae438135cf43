import Kit

// The bosses of the journey, with the times each was beaten; a boss never beaten is a mystery.
DialogFrame {
    id: frame

    titleKey: "General/dj_boss_stats_title"

    Script { name: "DuelJourneyBossStatsDialog" }
    Row {
        spacing: Theme.gap

        Label { anchors.verticalCenter: parent.verticalCenter; size: 44; soft: true; key: "General/dj_bosses_beaten" }
        Label { id: defeatedAmtText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.warm }
    }
    ScrollingGridView {
        id: gridView
        width: parent.width
        height: 2 * rowHeight + spacing
        cellsPerRow: 3
        rowHeight: 330
        cell: Item {
            width: (frame.contentWidth - 2 * Theme.gap) / 3
            height: 320

            Script { name: "DuelJourneyBossStatsCellItem" }
            Item { id: iconContainer; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 } width: 220; height: 220 }
            Label { id: bossNameText; anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 60; size: 34; horizontalAlignment: Text.AlignHCenter }
        }
    }
}
