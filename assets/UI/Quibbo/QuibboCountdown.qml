import Kit

Row {
    property string endedText

    spacing: 14

    Script { name: "QuibboCountdown" }
    Label { soft: true; key: "General/quibbo_next_word" }
    Label { id: nextPuzzleTimerText }
}
