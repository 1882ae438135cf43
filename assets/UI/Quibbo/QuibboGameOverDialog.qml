import Kit

DialogFrame {
    titleKey: "General/quibbo_game_over_title"
    closable: false

    Script { name: "QuibboGameOverDialog" }
    Body { key: "General/quibbo_game_over_body" }
    QuibboWord { id: correctWordTiles }
    QuibboCountdown { id: timerContainer; endedText: "00:00:00" }
    PrimaryButton { id: playAgainButton; key: "General/quibbo_play_again" }
    Button { id: continueButton; color: playAgainButton.visible ? Theme.calm : Theme.go; key: "General/continue" }
}
