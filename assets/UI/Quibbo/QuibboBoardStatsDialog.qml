import Kit

DialogFrame {
    titleKey: "General/quibbo_stats_title"
    closable: false

    Script { name: "QuibboBoardStatsDialog" }
    QuibboWord { id: correctWordTiles }
    Grid {
        columns: 3
        spacing: 18

        QuibboFigure { id: played; key: "General/quibbo_stats_played" }
        QuibboFigure { id: streak; key: "General/quibbo_stats_streak" }
        QuibboFigure { id: time; key: "General/quibbo_stats_time" }
        QuibboFigure { id: winPerc; key: "General/quibbo_stats_won" }
        QuibboFigure { id: streakBest; key: "General/quibbo_stats_best_streak" }
        QuibboFigure { id: timeBest; key: "General/quibbo_stats_best_time" }
    }
    Body { id: scopeLabel; soft: true; size: 36; key: "General/quibbo_stats_scope" }
    Label { key: "General/quibbo_stats_graph" }
    Row {
        id: barItems
        spacing: 20

        Repeater {
            model: 7

            Item {
                id: bar

                property string guessIndexText
                property string guessCountText
                property real fraction: 0
                readonly property real minBarHeight: 58

                width: 98
                height: 330

                Script { name: "QuibboBoardStatsGraphItem" }
                RoundedRectangle {
                    readonly property bool light: bar.fraction === 0

                    anchors.bottom: index.top
                    width: parent.width
                    height: bar.minBarHeight + bar.fraction * (index.y - bar.minBarHeight)
                    radius: 18
                    color: light ? Theme.sand : Theme.magic

                    // A large count shrinks to the bar's width.
                    Label { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width; height: bar.minBarHeight; size: 38; horizontalAlignment: Text.AlignHCenter; text: bar.guessCountText }
                }
                Caption { id: index; y: parent.height - height; width: parent.width; height: 50; text: bar.guessIndexText; horizontalAlignment: Text.AlignHCenter }
            }
        }
    }
    QuibboCountdown { id: timerContainer }
    Row {
        spacing: Theme.gap

        Button { id: shareButton; width: 400; glyph: "share"; key: "General/quibbo_share" }
        PrimaryButton { id: homeButton; width: 400; key: "General/continue" }
    }
}
