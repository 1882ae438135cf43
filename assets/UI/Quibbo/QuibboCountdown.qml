import Kit

Row {
    property string endedText

    spacing: 14

    Script { name: "QuibboCountdown" }
    // Without a time, nothing is said of the next word.
    Label { soft: true; visible: nextPuzzleTimerText.text !== ""; key: "General/quibbo_next_word" }
    Label { id: nextPuzzleTimerText }
}
