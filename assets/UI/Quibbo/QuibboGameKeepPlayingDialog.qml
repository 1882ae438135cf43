import Kit

DialogFrame {
    titleKey: "General/quibbo_keep_playing_title"

    Script { name: "QuibboGameKeepPlayingDialog" }
    StateSwitch { id: variantSwitch; cases: ({ normal: normal, leaderboard: leaderboard }) }
    StateSwitch { id: hardModeSwitch; cases: ({ normal: [], hard: hardNote }) }
    StateSwitch { id: rvSwitch; cases: ({ free: playButton, rv: prices }) }
    Stack {
        id: normal
        spacing: Theme.margin

        QuibboWord { word: "?????"; size: 112; looks: [3, 2, 4, 2, 3] }
        Body { key: "General/quibbo_keep_playing_body" }
        Body { id: hardNote; soft: true; key: "General/quibbo_keep_playing_hard" }
        QuibboCountdown { id: timerContainer }
    }
    Stack {
        id: leaderboard

        Heading { id: leaderboardHeader }
        Body { id: leaderboardSubheader }
        Row {
            id: leaderboardGames
            spacing: 14

            Repeater {
                model: 4

                QuibboTile {
                    property string result

                    visible: result !== ""
                    look: result === "correct" ? 2 : result === "wrong" ? 4 : 0
                    letter: result === "correct" ? "✓" : result === "wrong" ? "×" : "?"
                }
            }
        }
        Pill { id: leaderboardPill }
        Body { id: leaderboardBottomLabel; soft: true }
    }
    PrimaryButton { id: playButton; visible: false; key: "General/play" }
    Stack {
        id: prices
        visible: false

        PrimaryButton { id: videoButton; glyph: "smart_display"; key: "General/play" }
        Button { id: coinsButton; emoji: "💎" }
    }
}
